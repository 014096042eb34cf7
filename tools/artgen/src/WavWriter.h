#pragma once
#include <string>
#include <vector>

namespace artgen {

inline constexpr int kSampleRate = 44100;

// 16-bit PCM mono WAV bytes of samples in -1..1 (clipped).
std::string wavBytes(const std::vector<float>& samples);

} // namespace artgen
