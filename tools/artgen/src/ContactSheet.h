#pragma once
#include "Picture.h"

#include <filesystem>
#include <vector>

namespace artgen {

// pigs.png: frames 1 and 4 of every pig picture number, labelled, and pigs-small.png, the
// same 675 pixels wide; ui.png: every other picture of the Japanese and English sheets
// and the standalone pictures, labelled.
void writeContactSheets(const std::vector<Picture>& pictures, const std::filesystem::path& folder);

} // namespace artgen
