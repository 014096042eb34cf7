// A stage that keeps the last frame's pixels redraws only the boxes FrameDamage names: every
// pixel that differs between two frames must lie in one, and what stands still should not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FrameDamage.h"

using namespace eng;

namespace {

constexpr int kWidth = 64, kHeight = 48;

// Corners run top left, top right, bottom left, bottom right. paint() relies on this order, taking
// corners 0 and 3 as the two extremes.
FrameQuad quad(uint64_t picture, float x, float y, float w, float h) {
  FrameQuad q;
  q.picture = picture;
  q.quad.corners = {Vec2{x, y}, Vec2{x + w, y}, Vec2{x, y + h}, Vec2{x + w, y + h}};
  return q;
}

// What each pixel shows, drawn as a painter would: the last quad over a pixel's centre,
// by picture, colour and texture part (0 where none is).
std::vector<std::string> paint(const std::vector<FrameQuad>& frame) {
  // A pixel that no quad covers keeps its empty string, which differs from every painted one.
  std::vector<std::string> pixels(kWidth * kHeight);
  for (const FrameQuad& q : frame) {
    const DrawQuad& d = q.quad;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // Sampling at the centre makes a quad from x = 4 with width 6 cover pixels 4 to 9. The
        // test against two corners holds only for upright rectangles.
        const float cx = x + 0.5f, cy = y + 0.5f;
        if (cx < d.corners[0].x || cx > d.corners[3].x || cy < d.corners[0].y || cy > d.corners[3].y) continue;
        // Later quads overwrite earlier ones, so list order is drawing order. Only these four
        // values tell pixels apart: an edit to another field, such as v0, would go unnoticed here
        // unless it were added to the string.
        pixels[y * kWidth + x] = std::to_string(q.picture) + "/" + std::to_string(q.clip) + "/" + std::to_string(d.a) +
                                 "/" + std::to_string(d.u0);
      }
    }
  }
  return pixels;
}

// Boxes are half open: x1 and y1 are the first column and row outside, so {0, 0, 10, 10} holds
// pixels 0 to 9.
bool inAny(const std::vector<PixelBox>& boxes, int x, int y) {
  for (const PixelBox& b : boxes)
    if (x >= b.x0 && x < b.x1 && y >= b.y0 && y < b.y1) return true;
  return false;
}

// Pixels shared by two boxes count twice, as they would be redrawn twice.
long area(const std::vector<PixelBox>& boxes) {
  long sum = 0;
  for (const PixelBox& b : boxes) sum += b.area();
  return sum;
}

// The farm's shape: a ground over everything, a fence band, a few small pigs.
std::vector<FrameQuad> farm() {
  // The edits below address these quads by index: 0 is the ground, 1 the fence, 2 and 3 two quads
  // sharing picture 3, then pictures 4 and 5. Reordering the list changes what each edit does.
  return {quad(1, 0, 0, kWidth, kHeight), quad(2, 0, 30, kWidth, 6), quad(3, 4, 4, 6, 6),
          quad(3, 40, 8, 6, 6),           quad(4, 20, 20, 8, 5),     quad(5, 50, 38, 10, 8)};
}

}  // namespace

TEST(FrameDamageTest, TheFirstFrameANewSizeAndAForgottenCanvasAreDrawnWhole) {
  FrameDamage damage;
  const PixelBox whole{0, 0, kWidth, kHeight};
  EXPECT_EQ(damage.next(farm(), kWidth, kHeight), std::vector<PixelBox>{whole});
  EXPECT_TRUE(damage.next(farm(), kWidth, kHeight).empty()) << "nothing changed, nothing drawn";
  // A new width makes the stored frame useless for comparison, so the whole of the new size is
  // expected although the quads are the same.
  EXPECT_EQ(damage.next(farm(), kWidth * 2, kHeight), (std::vector<PixelBox>{{0, 0, kWidth * 2, kHeight}}));
  // After forget() even an identical frame of the same size comes back whole, unlike the second
  // call above.
  damage.forget();
  EXPECT_EQ(damage.next(farm(), kWidth * 2, kHeight), (std::vector<PixelBox>{{0, 0, kWidth * 2, kHeight}}));
}

// Each edit of the farm: every pixel that shows differently is redrawn, and a small change
// leaves most of the screen alone.
TEST(FrameDamageTest, EveryChangedPixelIsInABoxAndLittleElseIs) {
  struct Edit {
    const char* what;
    void (*apply)(std::vector<FrameQuad>&);
  };
  const Edit edits[] = {
      {"a pig walks", [](std::vector<FrameQuad>& f) { f[3].quad = quad(3, 42, 9, 6, 6).quad; }},
      {"two pigs walk far apart",
       [](std::vector<FrameQuad>& f) {
         // The two changes cover (4,4)-(11,10) and (50,37)-(61,46). One box round both would be 57
         // x 42 = 2394 pixels, far over the limit checked below, so they must stay separate.
         f[2].quad = quad(3, 5, 4, 6, 6).quad;
         f[5].quad = quad(5, 51, 37, 10, 8).quad;
       }},
      {"a pig's next picture on its sheet", [](std::vector<FrameQuad>& f) { f[4].quad.u0 = 0.5f; }},
      {"a picture swapped", [](std::vector<FrameQuad>& f) { f[4].picture = 9; }},
      {"a pig fades", [](std::vector<FrameQuad>& f) { f[5].quad.a = 128; }},
      {"a quad drawn on the whole canvas instead", [](std::vector<FrameQuad>& f) { f[4].clip = 1; }},
      {"food dropped between", [](std::vector<FrameQuad>& f) { f.insert(f.begin() + 3, quad(6, 30, 12, 4, 4)); }},
      {"a pig leaves", [](std::vector<FrameQuad>& f) { f.erase(f.begin() + 2); }},
      {"a popup on top", [](std::vector<FrameQuad>& f) { f.push_back(quad(7, 10, 10, 20, 10)); }},
      {"a pig walks under another", [](std::vector<FrameQuad>& f) {
         // The quad now overlaps f[3] in x 42 to 46 and y 10 to 14. The swap then puts it earlier
         // in the list, so the other is painted over it: position and order change in one edit.
         f[4] = quad(4, 42, 10, 8, 5);
         std::swap(f[3], f[4]);
       }}};
  for (const Edit& edit : edits) {
    // A new FrameDamage for each edit keeps one case's last frame from being compared with the
    // next case's first.
    FrameDamage damage;
    std::vector<FrameQuad> before = farm(), after = farm();
    edit.apply(after);
    // This call only stores the starting frame; its result, the whole canvas, is of no interest.
    damage.next(before, kWidth, kHeight);
    const std::vector<PixelBox> boxes = damage.next(after, kWidth, kHeight);
    const std::vector<std::string> was = paint(before), is = paint(after);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        // The check runs one way: a changed pixel must be in a box, while a box may also hold
        // unchanged pixels. The area limit after the loops keeps that surplus small.
        if (was[y * kWidth + x] != is[y * kWidth + x]) {
          ASSERT_TRUE(inAny(boxes, x, y)) << edit.what << ": pixel " << x << "," << y << " changed, not redrawn";
        }
      }
    }
    EXPECT_FALSE(boxes.empty()) << edit.what;
    // The limit is 64 * 48 / 3 = 1024 pixels, with overlaps counted twice.
    EXPECT_LT(area(boxes), kWidth * kHeight / 3) << edit.what << ": the still farm redrawn";
  }
}

TEST(FrameDamageTest, AChangeOverMostOfTheScreenRedrawsItWhole) {
  FrameDamage damage;
  std::vector<FrameQuad> frame = farm();
  damage.next(frame, kWidth, kHeight);
  // The fence grows to 64 x 44, which is 2816 of 3072 pixels. The expected answer is the full
  // canvas and not the slightly smaller box.
  frame[1].quad = quad(2, 0, 0, kWidth, kHeight - 4).quad;
  EXPECT_EQ(damage.next(frame, kWidth, kHeight), (std::vector<PixelBox>{{0, 0, kWidth, kHeight}}));
}

TEST(FrameDamageTest, QuadsOffTheOutputOrBetweenPixelsAreBoundedWithin) {
  // Half pixels round outwards; what lies outside the output is cut off.
  EXPECT_EQ(pixelBounds(quad(1, 2.5f, 3.2f, 4, 4).quad, kWidth, kHeight), (PixelBox{2, 3, 7, 8}));
  // The quad spans x -10 to 10 and y 40 to 60; cut to the 64 x 48 output that leaves 0 to 10 and
  // 40 to 48.
  EXPECT_EQ(pixelBounds(quad(1, -10, 40, 20, 20).quad, kWidth, kHeight), (PixelBox{0, 40, 10, kHeight}));
  EXPECT_TRUE(pixelBounds(quad(1, 100, 100, 5, 5).quad, kWidth, kHeight).empty());
}

TEST(FrameDamageTest, BoxesMergeWhereThatCostsNoMoreAndNeverExceedTheLimit) {
  struct Case {
    const char* what;
    std::vector<PixelBox> in;
    size_t most;
    std::vector<PixelBox> out;
  };
  // Joining pays when the common box is no larger than the two together: the pig's places take 100
  // + 100 pixels apart but 110 joined. In the last case joining costs 10 against 4 + 4, so only
  // the limit of 2 forces it, and the closest pair is taken.
  const Case cases[] = {
      {"one inside another", {{0, 0, 10, 10}, {2, 2, 5, 5}}, 8, {{0, 0, 10, 10}}},
      {"a pig's old and new place", {{10, 10, 20, 20}, {11, 10, 21, 20}}, 8, {{10, 10, 21, 20}}},
      {"far apart stay apart", {{0, 0, 4, 4}, {50, 40, 54, 44}}, 8, {{0, 0, 4, 4}, {50, 40, 54, 44}}},
      {"empty ones dropped", {{5, 5, 5, 9}, {1, 1, 2, 2}}, 8, {{1, 1, 2, 2}}},
      {"over the limit the nearest join",
       {{0, 0, 2, 2}, {3, 0, 5, 2}, {50, 40, 52, 42}},
       2,
       {{0, 0, 5, 2}, {50, 40, 52, 42}}},
  };
  // Vectors compare element by element, so the order of the resulting boxes is checked too.
  for (const Case& c : cases) EXPECT_EQ(mergeBoxes(c.in, c.most), c.out) << c.what;
}
