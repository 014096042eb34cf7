#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The stage's event log ("events.jsonl"): one JSON object a line.

// Every line of the file, in order (a line that is not JSON stays as a discarded value).
std::vector<nlohmann::json> readEventLines(const std::filesystem::path& file);
// The lines of one type ("scene", "sound", "http", ...).
std::vector<nlohmann::json> eventsOfType(const std::vector<nlohmann::json>& lines, const std::string& type);
// A field of each line, e.g. the "name" of every "scene" line.
std::vector<std::string> fieldOf(const std::vector<nlohmann::json>& lines, const std::string& field);
