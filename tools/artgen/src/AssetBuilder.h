#pragma once
#include "Picture.h"

#include <filesystem>
#include <vector>

namespace artgen {

// Writes every sheet and standalone picture of one content scale into folder.
// Work is spread over a few threads; each sheet is drawn, packed and written by one of them.
void buildPictures(const std::vector<Picture>& pictures,
                   const std::vector<std::pair<std::filesystem::path, int>>& folders);

inline constexpr int kMaxTextureSide = 2048;

} // namespace artgen
