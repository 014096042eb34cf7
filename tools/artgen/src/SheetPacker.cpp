/*
 * Places rectangles on one texture in horizontal shelves. The width is settled first from the
 * total padded area, then the rectangles are laid out from tallest to shortest, opening a new
 * shelf below when a row is full. The height is whatever the shelves add up to.
 */
#include "SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <stdexcept>

namespace artgen {
namespace {

int chooseWidth(const std::vector<PackedRect>& sizes, int padding, int maxSide) {
    long area = 0;
    int widest = 0;
    for (const auto& s : sizes) {
        area += long(s.w + padding) * (s.h + padding);
        widest = std::max(widest, s.w + padding);
    }
    // Doubles until the square holds the area plus a quarter for gaps: area 100000 needs 125000,
    // so 256 (65536) is too small and 512 is taken.
    int width = 256;
    while (width < maxSide && (width < widest || long(width) * width < area * 5 / 4)) width *= 2;
    return std::min(width, maxSide);
}

} // namespace

PackResult packShelves(const std::string& sheet, const std::vector<PackedRect>& sizes, int padding, int maxSide) {
    PackResult result;
    result.width = chooseWidth(sizes, padding, maxSide);
    result.rects.resize(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts indices, not sizes, and keeps equal heights in input order, so the layout is
    // repeatable.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return sizes[a].h > sizes[b].h; });
    int x = padding, y = padding, shelf = 0;
    for (const std::size_t i : order) {
        const PackedRect& s = sizes[i];
        if (s.w + 2 * padding > result.width)
            throw std::runtime_error(sheet + ": a frame of " + std::to_string(s.w) +
                                     " pixels is wider than the texture");
        // With width 256, padding 2 and x 200, a frame 60 wide would reach 262, so it starts the
        // next shelf at x 2.
        if (x + s.w + padding > result.width) {
            x = padding;
            y += shelf + padding;
            shelf = 0;
        }
        // Stored under the input index, whatever the packing order.
        result.rects[i] = {x, y, s.w, s.h};
        x += s.w + padding;
        shelf = std::max(shelf, s.h);
    }
    result.height = y + shelf + padding;
    if (result.height > maxSide)
        throw std::runtime_error(sheet + ": frames need " + std::to_string(result.height) +
                                 " pixels of height, more than " + std::to_string(maxSide) + "; split the sheet");
    return result;
}

} // namespace artgen
