#pragma once
#include "Picture.h"
#include "SoundSynth.h"

#include <filesystem>
#include <vector>

namespace artgen {

inline constexpr const char* kParticleFile = "kira.plist";
inline constexpr const char* kParticleTexture = "kira.png";

// kira.plist: a short golden sparkle burst that keeps emitting until stopped.
void writeParticleFile(const std::filesystem::path& folder);
// <stem>.wav for every sound at the asset root.
void writeSounds(const std::vector<Sound>& sounds, const std::filesystem::path& root);
// inventory.json: every name the game may ask for, as it asks for it.
void writeInventory(const std::vector<Picture>& pictures, const std::vector<Sound>& sounds,
                    const std::filesystem::path& root);

} // namespace artgen
