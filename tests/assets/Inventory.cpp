/*
 * Reads the JSON asset inventory into an Inventory value and derives flat name sets from it.
 * allNames() builds on pictureNames(), so a frame listed under a sheet reaches both. A load either
 * fills all four members or throws a std::runtime_error that carries the file's path.
 */
#include "Inventory.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace hogtest {

std::set<std::string> Inventory::pictureNames() const {
    // Starts from a copy, so the loaded images stay as they are; a name that is both an image and
    // a frame is kept once.
    std::set<std::string> names = images;
    for (const auto& [sheet, frames] : sheets) names.insert(frames.begin(), frames.end());
    return names;
}

std::set<std::string> Inventory::allNames() const {
    std::set<std::string> names = pictureNames();
    names.insert(sounds.begin(), sounds.end());
    names.insert(particles.begin(), particles.end());
    for (const auto& [sheet, frames] : sheets) names.insert(sheet);
    return names;
}

Inventory loadInventory(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot open " + file.string());
    try {
        // at() throws on an absent key and get() on a wrong type, both as json exceptions, so a
        // file without "sounds" is reported the same way as broken syntax.
        const nlohmann::json j = nlohmann::json::parse(in);
        Inventory inv;
        for (const auto& [sheet, frames] : j.at("sheets").items())
            inv.sheets[sheet] = frames.get<std::set<std::string>>();
        inv.images = j.at("images").get<std::set<std::string>>();
        inv.sounds = j.at("sounds").get<std::set<std::string>>();
        inv.particles = j.at("particles").get<std::set<std::string>>();
        return inv;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

std::filesystem::path assetsDir() { return HOG_TEST_ASSETS_DIR; }
std::filesystem::path codeDir() { return HOG_TEST_CODE_DIR; }
std::filesystem::path nameListFile() { return HOG_TEST_NAME_LIST; }

} // namespace hogtest
