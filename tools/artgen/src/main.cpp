// hog_artgen <assets folder>      draws every asset into <folder>/sd, <folder>/hd and <folder>
// hog_artgen --contact <folder>   writes the contact sheets pigs.png and ui.png into <folder>
#include "AssetBuilder.h"
#include "Catalogue.h"
#include "ContactSheet.h"
#include "Publisher.h"
#include "SoundSynth.h"

#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

namespace {

int usage() {
    std::cerr << "usage: hog_artgen <assets folder> | hog_artgen --contact <folder>\n";
    return 2;
}

void buildAssets(const std::filesystem::path& root) {
    const auto pictures = artgen::allPictures();
    const auto sounds = artgen::allSounds();
    const std::vector<std::pair<std::filesystem::path, int>> folders = {{root / "sd", 1}, {root / "hd", 2}};
    artgen::buildPictures(pictures, folders);
    for (const auto& [folder, scale] : folders) artgen::writeParticleFile(folder);
    artgen::writeSounds(sounds, root);
    // Last, so a published inventory always describes files that are already there.
    artgen::writeInventory(pictures, sounds, root);
}

} // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 2 && std::string(argv[1]).rfind("--", 0) != 0) {
            buildAssets(argv[1]);
            return 0;
        }
        if (argc == 3 && std::string(argv[1]) == "--contact") {
            std::filesystem::create_directories(argv[2]);
            artgen::writeContactSheets(artgen::allPictures(), argv[2]);
            return 0;
        }
        return usage();
    } catch (const std::exception& e) {
        std::cerr << "hog_artgen: " << e.what() << '\n';
        return 1;
    }
}
