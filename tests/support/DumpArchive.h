#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

// With HOG_DUMP_ARCHIVE set to a folder, every scene dump a test takes is kept there as
// <test>/<nn>-<name>.json, so two builds' flows can be compared (scripts/flow-dumps).
// Without it, nothing is written.
namespace dumparchive {

// A dump taken in this process.
void keep(const nlohmann::json& dump, const std::string& name);
// The dumps a run of the game binary wrote into `folder` (every *.json but the answers).
void keepFolder(const std::filesystem::path& folder);

}  // namespace dumparchive
