// The generator's sheet packer: frames never overlap or leave the texture, and a set
// that cannot fit is refused with the sheet's name rather than packed wrongly.
#include "SheetPacker.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using artgen::PackedRect;

// The label becomes part of the test's name. Only w and h of the sizes are compared with the
// result.
struct PackCase {
    const char* label;
    std::vector<PackedRect> sizes;
};

class SheetPackerFits : public ::testing::TestWithParam<PackCase> {};

TEST_P(SheetPackerFits, PlacesEveryFrameInsideWithoutOverlap) {
    const auto& sizes = GetParam().sizes;
    const auto packed = artgen::packShelves("test.plist", sizes, 2, 2048);
    // Rects and sizes are paired by index, so the packer has to keep the input order; the count is
    // asserted first because the loop indexes by it.
    ASSERT_EQ(packed.rects.size(), sizes.size());
    EXPECT_LE(packed.width, 2048);
    EXPECT_LE(packed.height, 2048);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto& r = packed.rects[i];
        EXPECT_EQ(r.w, sizes[i].w);
        EXPECT_EQ(r.h, sizes[i].h);
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.w, packed.width);
        EXPECT_LE(r.y + r.h, packed.height);
        for (std::size_t j = i + 1; j < sizes.size(); ++j) {
            const auto& o = packed.rects[j];
            // Two rects overlap only when their ranges cross on both axes. The strict comparisons
            // let neighbours share an edge: x 0 with width 10 beside x 10 passes.
            EXPECT_FALSE(r.x < o.x + o.w && o.x < r.x + r.w && r.y < o.y + o.h && o.y < r.y + r.h) << i << " and " << j;
        }
    }
}

// Plain arithmetic gives the same sizes on each run: widths from 20 to 199, heights from 10 to
// 149. Entry 5 is 25 by 135.
std::vector<PackedRect> mixed() {
    std::vector<PackedRect> sizes;
    for (int i = 0; i < 120; ++i) sizes.push_back({0, 0, 20 + (i * 37) % 180, 10 + (i * 53) % 140});
    return sizes;
}

// In fullWidth a 2044 frame leaves 4 of the 2048 pixels, so the second one must go below the
// first.
INSTANTIATE_TEST_SUITE_P(
    Sets, SheetPackerFits,
    ::testing::Values(PackCase{"one", {{0, 0, 10, 10}}},
                      PackCase{"pigFrames", std::vector<PackedRect>(140, PackedRect{0, 0, 144, 120})},
                      PackCase{"mixed", mixed()}, PackCase{"fullWidth", {{0, 0, 2044, 30}, {0, 0, 2044, 30}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SheetPacker, RefusesFramesThatDoNotFitNamingTheSheet) {
    // 400 frames of 144 by 120 cover 6,912,000 pixels, more than the 4,194,304 of a 2048 square.
    const std::vector<PackedRect> tooMany(400, PackedRect{0, 0, 144, 120});
    const std::vector<PackedRect> tooWide{{0, 0, 2100, 10}};
    for (const auto& sizes : {tooMany, tooWide}) {
        try {
            artgen::packShelves("pigs9.plist", sizes, 2, 2048);
            // Reached only when the packer returns instead of throwing.
            ADD_FAILURE() << "packed " << sizes.size() << " frames that cannot fit";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("pigs9.plist"), std::string::npos) << e.what();
        }
    }
}

} // namespace
