#pragma once
#include <string>
#include <vector>

namespace artgen {

struct PackedRect {
    int x = 0, y = 0, w = 0, h = 0;
};

struct PackResult {
    int width = 0, height = 0;
    std::vector<PackedRect> rects; // in the order of the input sizes
};

// Shelf packer: tallest first, rows left to right. Throws when the rectangles do not
// fit a maxSide x maxSide texture, naming the sheet.
PackResult packShelves(const std::string& sheet, const std::vector<PackedRect>& sizes, int padding, int maxSide);

} // namespace artgen
