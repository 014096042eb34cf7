#pragma once
#include <string>
#include <vector>

namespace artgen {

struct Sound {
    std::string name;  // as the game asks for it, e.g. "click2.mp3"; written as <stem>.wav
    bool loop = false; // loops end exactly where they begin
    std::vector<float> samples;
};

// Every sound effect and music loop of the game, synthesised.
std::vector<Sound> allSounds();

} // namespace artgen
