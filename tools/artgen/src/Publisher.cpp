/*
 * Turns a fixed particle description, the sounds and the list of asset names into files, handing
 * each finished content to writeFileAtomically. The functions share no state, and none reads what
 * another wrote. Pictures contribute only their names and sheets here, not their drawing.
 */
#include "Publisher.h"

#include "AtomicFile.h"
#include "PlistWriter.h"
#include "WavWriter.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace artgen {

// The type of each literal decides the tag flatPlist emits, so 40.0 must keep its decimal point to
// stay a real.
void writeParticleFile(const std::filesystem::path& folder) {
    const std::vector<std::pair<std::string, PlistValue>> entries = {
        {"textureFileName", std::string(kParticleTexture)},
        {"maxParticles", 60},
        {"duration", -1.0},
        {"emissionRate", 40.0},
        {"particleLifespan", 0.9},
        {"particleLifespanVariance", 0.3},
        {"angle", 90.0},
        {"angleVariance", 180.0},
        {"speed", 60.0},
        {"speedVariance", 25.0},
        {"gravityx", 0.0},
        {"gravityy", -40.0},
        {"sourcePositionVariancex", 18.0},
        {"sourcePositionVariancey", 12.0},
        {"startParticleSize", 16.0},
        {"startParticleSizeVariance", 8.0},
        {"finishParticleSize", 2.0},
        {"startColorRed", 1.0},
        {"startColorGreen", 0.95},
        {"startColorBlue", 0.55},
        {"startColorAlpha", 1.0},
        {"finishColorRed", 1.0},
        {"finishColorGreen", 1.0},
        {"finishColorBlue", 1.0},
        {"finishColorAlpha", 0.0},
        {"rotationStart", 0.0},
        {"rotationEnd", 180.0},
    };
    writeFileAtomically(folder / kParticleFile, flatPlist(entries));
}

// Folder and extension are dropped from the name, so sounds with the same stem would write to the
// same file.
void writeSounds(const std::vector<Sound>& sounds, const std::filesystem::path& root) {
    for (const auto& s : sounds) {
        const std::filesystem::path stem = std::filesystem::path(s.name).stem();
        writeFileAtomically(root / (stem.string() + ".wav"), wavBytes(s.samples));
    }
}

void writeInventory(const std::vector<Picture>& pictures, const std::vector<Sound>& sounds,
                    const std::filesystem::path& root) {
    // The map and sets sort names and drop duplicates, so the order of the pictures does not
    // affect the output.
    std::map<std::string, std::set<std::string>> sheets;
    std::set<std::string> images;
    for (const auto& p : pictures) {
        if (p.sheet.empty())
            images.insert(p.name);
        else
            sheets[p.sheet].insert(p.name);
    }
    nlohmann::json inv;
    // Set up front so that the key exists, as an empty object, even when no picture belongs to a
    // sheet.
    inv["sheets"] = nlohmann::json::object();
    for (const auto& [sheet, names] : sheets) inv["sheets"][sheet] = names;
    inv["images"] = images;
    nlohmann::json soundNames = nlohmann::json::array();
    for (const auto& s : sounds) soundNames.push_back(s.name);
    inv["sounds"] = soundNames;
    // The braces make this a one-element array rather than a plain string.
    inv["particles"] = {kParticleFile};
    writeFileAtomically(root / "inventory.json", inv.dump(1) + "\n");
}

} // namespace artgen
