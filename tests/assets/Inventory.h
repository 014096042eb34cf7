#pragma once
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace hogtest {

// The published asset inventory (assets/inventory.json).
struct Inventory {
    std::map<std::string, std::set<std::string>> sheets; // sheet file -> its frame names
    std::set<std::string> images;
    std::set<std::string> sounds;
    std::set<std::string> particles;

    std::set<std::string> pictureNames() const; // frames and standalone images
    std::set<std::string> allNames() const;     // every name, with sheet and particle files
};

// Throws std::runtime_error naming the file when it is missing or malformed.
Inventory loadInventory(const std::filesystem::path& file);

std::filesystem::path assetsDir();
std::filesystem::path codeDir();
std::filesystem::path nameListFile();

} // namespace hogtest
