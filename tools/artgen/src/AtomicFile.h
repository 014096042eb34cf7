#pragma once
#include <filesystem>
#include <functional>
#include <string_view>

namespace artgen {

// Writes a file through a temporary sibling and a rename, so a killed run never
// leaves a half-written asset behind under the real name.
void writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);
void writeFileAtomically(const std::filesystem::path& path,
                         const std::function<void(const std::filesystem::path& tmp)>& writer);

} // namespace artgen
