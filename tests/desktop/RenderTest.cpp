// What the window shows for a tree: placement, transforms, drawing order, looks, bars.
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "RenderFixture.h"
#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/sprite/SpriteFrame.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace desktoptest {
namespace {

struct Probe {
  float x, y;
  Rgb expected;
};

struct LookCase {
  const char* name;
  // Builds the tree under the scene from the 40 x 20 red | white picture.
  std::function<void(eng::Scene&, const std::string& picture)> build;
  std::vector<Probe> probes;
};

class LookTest : public RenderFixture, public testing::WithParamInterface<LookCase> {};

std::shared_ptr<eng::Sprite> add(eng::Node& parent, const std::string& picture, float x, float y, int z = 0) {
  auto s = eng::Sprite::create(picture);
  EXPECT_TRUE(s);
  s->setPosition(x, y);
  parent.addChild(s, z);
  return s;
}

constexpr Rgb kRed{255, 0, 0}, kWhite{255, 255, 255}, kBlack{0, 0, 0};

TEST_P(LookTest, DrawsWhatTheTreeSays) {
  GetParam().build(*scene, picture());
  const Shot shot = render();
  for (const Probe& p : GetParam().probes) {
    const Rgb got = shot.at(p.x, p.y);
    EXPECT_TRUE(near(got, p.expected, 10))
        << "at (" << p.x << "," << p.y << "): " << describe(got) << ", expected " << describe(p.expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Trees, LookTest,
    testing::Values(
        // 40 x 20 points around (100, 100): x 80..120, y 90..110.
        LookCase{"centred_on_its_anchor",
                 [](eng::Scene& s, const std::string& p) { add(s, p, 100, 100); },
                 {{85, 100, kRed},
                  {115, 100, kWhite},
                  {110, 105, kWhite},
                  {78, 100, kBlack},
                  {122, 100, kBlack},
                  {100, 112, kBlack},
                  {100, 88, kBlack}}},
        LookCase{"anchor_bottom_left",
                 [](eng::Scene& s, const std::string& p) {
                   add(s, p, 100, 100)->setAnchorPoint({0, 0});
                 },
                 {{105, 105, kRed}, {135, 115, kWhite}, {95, 105, kBlack}, {105, 95, kBlack}}},
        LookCase{"mirrored",
                 [](eng::Scene& s, const std::string& p) { add(s, p, 100, 100)->setFlippedX(true); },
                 {{85, 100, kWhite}, {115, 100, kRed}}},
        // Clockwise: the left half turns to the top.
        LookCase{"rotated_quarter_clockwise",
                 [](eng::Scene& s, const std::string& p) { add(s, p, 100, 100)->setRotation(90); },
                 {{100, 115, kRed}, {100, 85, kWhite}, {85, 100, kBlack}, {115, 100, kBlack}}},
        LookCase{"rotated_almost_quarter",
                 [](eng::Scene& s, const std::string& p) { add(s, p, 100, 100)->setRotation(88); },
                 {{100, 115, kRed}, {100, 85, kWhite}, {85, 100, kBlack}, {115, 100, kBlack}}},
        LookCase{"rotated_three_quarters",
                 [](eng::Scene& s, const std::string& p) { add(s, p, 100, 100)->setRotation(270); },
                 {{100, 115, kWhite}, {100, 85, kRed}}},
        LookCase{"mirrored_by_negative_scale",
                 [](eng::Scene& s, const std::string& p) { add(s, p, 100, 100)->setScaleX(-1); },
                 {{85, 100, kWhite}, {115, 100, kRed}}},
        LookCase{"upside_down_by_negative_scale",
                 [](eng::Scene& s, const std::string& p) {
                   auto sprite = add(s, p, 100, 100);
                   sprite->setScaleX(-1);
                   sprite->setRotation(90);  // now the red half is at the bottom
                 },
                 {{100, 85, kRed}, {100, 115, kWhite}}},
        LookCase{"scaled_twice",
                 [](eng::Scene& s, const std::string& p) { add(s, p, 100, 100)->setScale(2); },
                 {{65, 100, kRed}, {135, 100, kWhite}, {105, 117, kWhite}, {58, 100, kBlack}}},
        // A rotated child under a parent stretched only sideways is sheared: only a true
        // affine drawing puts the red half up and the picture 40 points tall, 40 wide.
        LookCase{"rotated_child_under_uneven_parent",
                 [](eng::Scene& s, const std::string& p) {
                   auto parent = eng::Node::create();
                   parent->setPosition(100, 100);
                   parent->setScaleX(2);
                   s.addChild(parent);
                   add(*parent, p, 0, 0)->setRotation(90);
                 },
                 {{100, 115, kRed},
                  {100, 85, kWhite},
                  {112, 110, kRed},
                  {118, 110, kRed},
                  {88, 90, kWhite},
                  {125, 100, kBlack},
                  {100, 123, kBlack}}},
        LookCase{"child_in_parent_space",
                 [](eng::Scene& s, const std::string& p) {
                   auto parent = add(s, p, 100, 100);
                   parent->setScale(0.5f);
                   add(*parent, p, 120, 10);  // 100 parent points right of its centre, half size too
                 },
                 {{95, 100, kRed}, {105, 100, kWhite}, {145, 100, kRed}, {155, 100, kWhite}, {137, 100, kBlack}}},
        LookCase{"half_opacity_over_black",
                 [](eng::Scene& s, const std::string& p) { add(s, p, 100, 100)->setOpacity(128); },
                 {{85, 100, {128, 0, 0}}, {115, 100, {128, 128, 128}}}},
        LookCase{"faded_button_fades_its_picture",
                 [](eng::Scene& s, const std::string& p) {
                   auto item = eng::MenuItemImage::create(p, p, nullptr);
                   ASSERT_TRUE(item);
                   auto menu = eng::Menu::create({item});
                   menu->setPosition(100, 100);
                   s.addChild(menu);
                   item->setOpacity(128);
                   item->setColor({255, 0, 255});
                 },
                 {{85, 100, {128, 0, 0}}, {115, 100, {128, 0, 128}}}},
        LookCase{"faded_sprite_keeps_its_children_opaque",
                 [](eng::Scene& s, const std::string& p) {
                   auto parent = add(s, p, 100, 100);
                   parent->setOpacity(0);
                   parent->setColor({0, 0, 0});
                   add(*parent, p, 20, 50);
                 },
                 {{85, 100, kBlack}, {85, 140, kRed}, {115, 140, kWhite}}},
        LookCase{"colour_multiplies",
                 [](eng::Scene& s, const std::string& p) {
                   add(s, p, 100, 100)->setColor({0, 0, 255});
                 },
                 {{85, 100, kBlack}, {115, 100, {0, 0, 255}}}},
        // Below-zero children go under their parent, the rest over it, equal z by insertion.
        LookCase{"z_order",
                 [](eng::Scene& s, const std::string& p) {
                   auto parent = add(s, p, 100, 100);
                   add(*parent, p, 20, 10, -1)->setFlippedX(true);  // hidden under the parent
                   auto over = add(*parent, p, 20, 50, 1);          // above, mirrored
                   over->setFlippedX(true);
                   add(*parent, p, 20, 50, 1);  // same z, later: covers the mirrored one
                 },
                 {{85, 100, kRed}, {115, 100, kWhite}, {85, 140, kRed}, {115, 140, kWhite}}},
        // A node at no real place draws nothing and stops nothing else.
        LookCase{"nowhere_is_not_drawn",
                 [](eng::Scene& s, const std::string& p) {
                   add(s, p, std::nanf(""), 100);
                   add(s, p, 100, std::numeric_limits<float>::infinity());
                   add(s, p, 100, 100)->setScaleX(std::numeric_limits<float>::infinity());
                   add(s, p, 100, 200);
                 },
                 {{85, 200, kRed}, {115, 200, kWhite}}},
        LookCase{"hidden_parent_hides_children",
                 [](eng::Scene& s, const std::string& p) {
                   auto parent = add(s, p, 100, 100);
                   add(*parent, p, 20, 50);
                   parent->setVisible(false);
                 },
                 {{85, 100, kBlack}, {85, 140, kBlack}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A design area in a window of other proportions: centred, the rest black bars that
// nothing spills into.
TEST_F(RenderFixture, WideWindowLetterboxesAndClipsToTheDesignArea) {
  openWindow(1000, 480);
  auto bg = eng::Sprite::create(picture());
  ASSERT_TRUE(bg);
  bg->setScaleX(8);   // 320 points wide
  bg->setScaleY(24);  // 480 points high
  bg->setPosition(160, 240);
  scene->addChild(bg);
  auto spill = eng::Sprite::create(picture());
  spill->setPosition(0, 100);  // half of it left of the design area
  scene->addChild(spill);
  const Shot shot = render();
  EXPECT_FLOAT_EQ(shot.viewport.left(), 340);
  EXPECT_TRUE(near(shot.pixel(345, 240), kRed)) << describe(shot.pixel(345, 240));
  EXPECT_TRUE(near(shot.pixel(655, 240), kWhite)) << describe(shot.pixel(655, 240));
  for (const int x : {0, 200, 330, 338, 662, 700, 999}) {
    EXPECT_TRUE(near(shot.pixel(x, 380), kBlack, 0)) << "bar at x " << x << ": " << describe(shot.pixel(x, 380));
  }
}

// The letters are drawn whole where the label says its ink is: the "g" hangs below the
// box the label is laid out by, and is not cut there.
TEST_F(RenderFixture, LabelIsDrawnWhereItsInkIsInItsColour) {
  auto label = eng::Label::create("Hogmire 豚", "Helvetica", 24);
  ASSERT_TRUE(label);
  label->setColor({255, 255, 0});
  label->setPosition(160, 240);
  scene->addChild(label);
  const Shot shot = render();
  const eng::Rect box = label->getWorldBoundingBox();
  const eng::Rect ink = label->getNodeToWorldTransform().applyToRect(label->getInkRect());
  ASSERT_LT(ink.minY(), box.minY());
  int inside = 0, outside = 0, belowBox = 0;
  for (int y = 0; y < shot.height; ++y) {
    for (int x = 0; x < shot.width; ++x) {
      const Rgb c = shot.pixel(x, y);
      if (near(c, kBlack, 0)) continue;
      const eng::Vec2 d = shot.viewport.toDesign({x + 0.5f, y + 0.5f});
      const bool in = d.x >= ink.minX() - 1 && d.x <= ink.maxX() + 1 && d.y >= ink.minY() - 1 && d.y <= ink.maxY() + 1;
      (in ? inside : outside)++;
      if (d.y < box.minY()) ++belowBox;
      if (in && c.r > 200) {
        EXPECT_LT(c.b, 60) << "not yellow: " << describe(c);
      }
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
  EXPECT_GT(belowBox, 0) << "the descender is cut off at the box";
}

// Particles stay where they were let go when the emitter moves on.
TEST_F(RenderFixture, ParticlesAreDrawnInTheParentsSpace) {
  auto layer = eng::Node::create();
  layer->setPosition(10, 20);
  scene->addChild(layer);
  auto system = eng::ParticleSystem::create(particleFile(100, 12));
  ASSERT_TRUE(system);
  system->setPosition(150, 220);  // (160, 240) in the scene
  layer->addChild(system);
  system->update(0.05f);
  ASSERT_FALSE(system->getParticles().empty());
  system->stopSystem();
  system->setPosition(40, 30);
  const Shot shot = render();
  EXPECT_FALSE(near(shot.at(160, 240), kBlack)) << describe(shot.at(160, 240));
  EXPECT_TRUE(near(shot.at(160, 250), kBlack)) << "particle larger than its size";
  EXPECT_TRUE(near(shot.at(50, 50), kBlack));
}

void drawables(eng::Node& node, std::vector<eng::Node*>& out) {
  if (dynamic_cast<eng::Sprite*>(&node) || dynamic_cast<eng::Label*>(&node)) out.push_back(&node);
  for (const auto& child : node.getChildren()) drawables(*child, out);
}

// Taking each node away changes the picture, and only inside the node's box: every node is
// drawn, and drawn where the tree (and so the dump) says it is.
TEST_F(RenderFixture, EachNodeChangesOnlyItsOwnBox) {
  openWindow(500, 600);
  auto bg = add(*scene, picture(), 160, 240, -1);
  bg->setScaleX(4);
  bg->setScaleY(12);
  bg->setOpacity(90);
  add(*scene, picture(), 60, 400)->setRotation(30);
  auto group = eng::Node::create();
  group->setPosition(200, 100);
  group->setScale(1.5f);
  scene->addChild(group, 2);
  add(*group, picture(), 0, 0)->setFlippedX(true);
  add(*group, picture(), 30, 40, 1)->setRotation(-45);
  auto label = eng::Label::create("こんにちは farm", "Helvetica", 18);
  ASSERT_TRUE(label);
  label->setPosition(160, 300);
  scene->addChild(label, 3);

  std::vector<eng::Node*> nodes;
  drawables(*scene, nodes);
  ASSERT_EQ(nodes.size(), 5u);
  const Shot full = render();
  for (eng::Node* node : nodes) {
    node->setVisible(false);
    const Shot without = render();
    node->setVisible(true);
    const eng::Rect box = node->getWorldBoundingBox();
    int changed = 0, stray = 0;
    for (int y = 0; y < full.height; ++y) {
      for (int x = 0; x < full.width; ++x) {
        if (near(full.pixel(x, y), without.pixel(x, y), 2)) continue;
        ++changed;
        const eng::Vec2 d = full.viewport.toDesign({x + 0.5f, y + 0.5f});
        const float slack = 1.5f / full.viewport.scale();
        if (d.x < box.minX() - slack || d.x > box.maxX() + slack || d.y < box.minY() - slack ||
            d.y > box.maxY() + slack) {
          ++stray;
        }
      }
    }
    EXPECT_GT(changed, 0) << node->kind() << " at " << box.midX() << "," << box.midY() << " is not drawn";
    EXPECT_EQ(stray, 0) << node->kind() << " at " << box.midX() << "," << box.midY() << " drawn outside its box";
  }
}

// Parts of one picture stretched to the same size stay apart, mirrored or not, frame after
// frame (the software renderer keeps each stretched part it has drawn).
TEST_F(RenderFixture, StretchedPartsOfOnePictureKeepTheirOwnPixels) {
  const auto whole = eng::Sprite::create(picture());
  ASSERT_TRUE(whole);
  const auto texture = whole->getSpriteFrame()->getTexture();
  const auto part = [&](float left, float x, float y, bool flipped) {
    auto s = eng::Sprite::createWithSpriteFrame(
        std::make_shared<eng::SpriteFrame>("part", texture, eng::Rect(left, 0, 20, 20)));
    s->setPosition(x, y);
    s->setScale(3);
    s->setFlippedX(flipped);
    scene->addChild(s);
  };
  part(0, 60, 100, false);    // red
  part(20, 160, 100, false);  // white
  part(10, 260, 100, false);  // red | white
  part(10, 160, 300, true);   // white | red
  const Probe probes[] = {{60, 100, kRed},    {160, 100, kWhite}, {240, 100, kRed},
                          {280, 100, kWhite}, {140, 300, kWhite}, {180, 300, kRed}};
  for (int frame = 0; frame < 2; ++frame) {
    const Shot shot = render();
    for (const Probe& p : probes) {
      const Rgb got = shot.at(p.x, p.y);
      EXPECT_TRUE(near(got, p.expected, 10)) << "frame " << frame << " at (" << p.x << "," << p.y
                                             << "): " << describe(got) << ", expected " << describe(p.expected);
    }
  }
}

}  // namespace
}  // namespace desktoptest
