// A quad cut down to the inked part of its texture draws the same pixels inside it: its
// corners and texture coordinates stay on one map.
#include <gtest/gtest.h>

#include "engine/render/DrawQuad.h"

using namespace eng;

namespace {

// A 100 x 200 pixel quad at (10, 20) showing the whole texture.
DrawQuad upright() {
  DrawQuad q;
  q.corners = {Vec2{10, 20}, Vec2{110, 20}, Vec2{10, 220}, Vec2{110, 220}};
  return q;
}

void expectCorners(const DrawQuad& q, const std::array<Vec2, 4>& expected) {
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(q.corners[i].x, expected[i].x, 1e-4) << "corner " << i;
    EXPECT_NEAR(q.corners[i].y, expected[i].y, 1e-4) << "corner " << i;
  }
}

// Where texture point (u, v) lands on the quad's map.
Vec2 landing(const DrawQuad& q, float u, float v) {
  const float s = (u - q.u0) / (q.u1 - q.u0), t = (v - q.v0) / (q.v1 - q.v0);
  return q.corners[0] + (q.corners[1] - q.corners[0]) * s + (q.corners[2] - q.corners[0]) * t;
}

TEST(DrawQuadTest, CutToTheInkedBand) {
  DrawQuad q = upright();
  ASSERT_TRUE(clipToTexturePart(q, {0, 0.25f, 1, 0.05f}));
  expectCorners(q, {Vec2{10, 70}, Vec2{110, 70}, Vec2{10, 80}, Vec2{110, 80}});
  EXPECT_FLOAT_EQ(q.v0, 0.25f);
  EXPECT_FLOAT_EQ(q.v1, 0.30f);
  EXPECT_FLOAT_EQ(q.u0, 0);
  EXPECT_FLOAT_EQ(q.u1, 1);
}

TEST(DrawQuadTest, AMirroredTurnedQuadKeepsItsMap) {
  // A sheet frame (u 0.5..0.75, v 0.1..0.3) mirrored and turned a quarter.
  DrawQuad q;
  q.corners = {Vec2{200, 0}, Vec2{200, 50}, Vec2{100, 0}, Vec2{100, 50}};
  q.u0 = 0.75f;
  q.u1 = 0.5f;
  q.v0 = 0.1f;
  q.v1 = 0.3f;
  const DrawQuad before = q;
  ASSERT_TRUE(clipToTexturePart(q, {0.6f, 0.2f, 0.5f, 0.5f}));
  // The part's texture points land where they landed before, and the mirror stays.
  EXPECT_GT(q.u0, q.u1);
  EXPECT_FLOAT_EQ(q.u0, 0.75f);
  EXPECT_FLOAT_EQ(q.u1, 0.6f);
  EXPECT_FLOAT_EQ(q.v0, 0.2f);
  EXPECT_FLOAT_EQ(q.v1, 0.3f);
  const std::pair<float, float> points[] = {{q.u0, q.v0}, {q.u1, q.v0}, {q.u0, q.v1}, {q.u1, q.v1}};
  for (size_t i = 0; i < 4; ++i) {
    const Vec2 was = landing(before, points[i].first, points[i].second);
    EXPECT_NEAR(q.corners[i].x, was.x, 1e-3) << "corner " << i;
    EXPECT_NEAR(q.corners[i].y, was.y, 1e-3) << "corner " << i;
  }
}

TEST(DrawQuadTest, WholeOrNothing) {
  struct Case {
    const char* what;
    Rect part;
    bool shows;
  };
  const Case cases[] = {
      {"the part covers the quad's texture: unchanged", {0, 0, 1, 1}, true},
      {"the part reaches past it: unchanged", {-1, -1, 3, 3}, true},
      {"beside it", {1, 0, 0.5f, 1}, false},
      {"touching its edge only", {0.5f, 1, 0.5f, 0.5f}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawQuad q = upright();
    EXPECT_EQ(clipToTexturePart(q, c.part), c.shows);
    if (c.shows) expectCorners(q, upright().corners);
  }
}

// A sheet's start-up cut holds some frames: a quad may draw from it only when everything it
// shows lies inside one of them.
TEST(DrawQuadTest, ShowsOnlyAFrameOfTheCut) {
  // A frame at texels (100, 50)-(300, 126) of a 2048 x 1468 sheet, as a part in 0..1.
  const Rect frame{100 / 2048.f, 50 / 1468.f, 200 / 2048.f, 76 / 1468.f};
  struct Case {
    const char* what;
    float u0, v0, u1, v1;
    bool inside;
  };
  const Case cases[] = {
      {"the frame itself", 100 / 2048.f, 50 / 1468.f, 300 / 2048.f, 126 / 1468.f, true},
      {"mirrored", 300 / 2048.f, 50 / 1468.f, 100 / 2048.f, 126 / 1468.f, true},
      {"flipped", 100 / 2048.f, 126 / 1468.f, 300 / 2048.f, 50 / 1468.f, true},
      {"a piece of it", 150 / 2048.f, 60 / 1468.f, 200 / 2048.f, 100 / 1468.f, true},
      {"one texel past its right edge", 100 / 2048.f, 50 / 1468.f, 301 / 2048.f, 126 / 1468.f, false},
      {"one texel above it", 100 / 2048.f, 49 / 1468.f, 300 / 2048.f, 126 / 1468.f, false},
      {"the whole sheet", 0, 0, 1, 1, false},
      {"another frame", 400 / 2048.f, 50 / 1468.f, 500 / 2048.f, 126 / 1468.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawQuad q = upright();
    q.u0 = c.u0;
    q.v0 = c.v0;
    q.u1 = c.u1;
    q.v1 = c.v1;
    EXPECT_EQ(showsOnlyTexturePart(q, frame), c.inside);
  }
}

}  // namespace
