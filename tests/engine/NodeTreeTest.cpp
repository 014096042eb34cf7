/*
 * Checks the node tree underneath the scenes: child order and tags, what removal stops and
 * releases, coordinate conversion, scene replacement and menu layout. Most tests attach nodes to
 * the fixture's scene and then either read positions and boxes directly or advance whole frames to
 * let timers and actions run. Lifetime is watched through weak pointers, so those tests take care
 * to drop their own references first.
 */
#include <cmath>

#include "EngineFixture.h"

using namespace eng;

namespace {

class NodeTreeTest : public EngineFixture {};

// Two children share tag 7 and two share z order 2. Drawing order starts as b, a, c, so tag 7
// finds b even though a was added first. Raising b to 5 gives a, c, b, and the same tag then
// removes a.
TEST_F(NodeTreeTest, ChildrenSortByZThenInsertionAndTagsFindTheFirst) {
  auto parent = add(Node::create());
  auto a = Node::create();
  auto b = Node::create();
  auto c = Node::create();
  parent->addChild(a, 2, 7);
  parent->addChild(b, -1, 7);
  parent->addChild(c, 2, 8);
  const auto& kids = parent->getChildren();
  ASSERT_EQ(kids.size(), 3u);
  EXPECT_EQ(kids[0], b);
  EXPECT_EQ(kids[1], a);
  EXPECT_EQ(kids[2], c);
  EXPECT_EQ(parent->getChildByTag(7), b);
  EXPECT_EQ(parent->getChildByTag(99), nullptr);
  b->setLocalZOrder(5);
  EXPECT_EQ(parent->getChildren().back(), b);
  parent->removeChildByTag(7);  // the first tag-7 child in drawing order is now a
  EXPECT_EQ(parent->getChildByTag(7), b);
  EXPECT_EQ(parent->getChildrenCount(), 2u);
}

TEST_F(NodeTreeTest, RemovalStopsActionsAndTimersOfTheWholeBranch) {
  auto branch = add(Node::create());
  auto leaf = Node::create();
  branch->addChild(leaf);
  int ticks = 0;
  leaf->schedule([&](float) { ++ticks; }, 0, "t");
  leaf->runAction(MoveBy::create(1, {10, 0}));
  // One action on the branch and one on its leaf, so that stopping only the removed node itself
  // would be caught.
  branch->runAction(RotateBy::create(1, 90));
  frames(1);
  EXPECT_EQ(ticks, 1);
  const std::shared_ptr<Node> keep = branch;  // held elsewhere: survives, but stopped
  branch->removeFromParent();
  EXPECT_EQ(leaf->getNumberOfRunningActions(), 0u);
  EXPECT_EQ(branch->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(leaf->isScheduled("t"));
  scene->addChild(branch);
  frames(5);
  EXPECT_EQ(ticks, 1);
  // One frame of a move of 10 points in one second is 10/60 = 1/6. The value must not change in
  // the five frames after the branch is added again, since removal ended the move for good and did
  // not merely pause it.
  EXPECT_FLOAT_EQ(leaf->getPositionX(), 1.0f / 6.0f);
}

TEST_F(NodeTreeTest, RemovedNodesAreReleased) {
  std::weak_ptr<Node> watch;
  {
    auto node = Node::create();
    node->addChild(Node::create());
    // Watches the grandchild: it can only expire if its parent was released as well. The inner
    // scope drops the test's own reference to that parent before the removal.
    watch = node->getChildren().front();
    add(node, 0, 3);
  }
  scene->removeChildByTag(3);
  EXPECT_TRUE(watch.expired());
}

TEST_F(NodeTreeTest, ATimerMayRemoveItsNodeWhileRunning) {
  std::weak_ptr<Node> watch;
  {
    auto node = add(Node::create());
    watch = node;
    // The removal can drop the last reference to the node that owns this very callback. The raw
    // pointer avoids a cycle between node and callback that would keep the node alive.
    node->schedule([raw = node.get()](float) { raw->removeFromParent(); }, 0, "self");
  }
  frames(2);
  EXPECT_TRUE(watch.expired());
}

// The expected box is in the parent's coordinates, for a node placed at (10, 20). For example, a
// 40 by 20 node at scale 2 measures 80 by 40, and centred there its lower left corner is (10 - 40,
// 20 - 20) = (-30, 0).
struct GeometryCase {
  const char* name;
  Vec2 anchor;
  Size size;
  float scale;
  float rotation;
  Rect expectedBox;
};

class NodeGeometryTest : public EngineFixture, public ::testing::WithParamInterface<GeometryCase> {};

TEST_P(NodeGeometryTest, BoundingBoxInParentAndWorld) {
  const GeometryCase& c = GetParam();
  // The parent is only shifted, neither turned nor scaled, so the world box must be the same box
  // moved by (100, 200).
  auto parent = add(Node::create());
  parent->setPosition(100, 200);
  auto node = Node::create();
  node->setAnchorPoint(c.anchor);
  node->setContentSize(c.size);
  node->setScale(c.scale);
  node->setRotation(c.rotation);
  node->setPosition(10, 20);
  parent->addChild(node);
  const Rect box = node->getBoundingBox();
  EXPECT_NEAR(box.minX(), c.expectedBox.minX(), 1e-3);
  EXPECT_NEAR(box.minY(), c.expectedBox.minY(), 1e-3);
  EXPECT_NEAR(box.size.width, c.expectedBox.size.width, 1e-3);
  EXPECT_NEAR(box.size.height, c.expectedBox.size.height, 1e-3);
  const Rect world = node->getWorldBoundingBox();
  EXPECT_NEAR(world.minX(), c.expectedBox.minX() + 100, 1e-3);
  EXPECT_NEAR(world.minY(), c.expectedBox.minY() + 200, 1e-3);
  EXPECT_EQ(node->getWorldPosition(), Vec2(110, 220));
  const Vec2 round = node->convertToWorldSpace(node->convertToNodeSpace({123, 234}));
  EXPECT_NEAR(round.x, 123, 1e-3);
  EXPECT_NEAR(round.y, 234, 1e-3);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores, hence no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeGeometryTest,
    ::testing::Values(GeometryCase{"BottomLeftAnchor", {0, 0}, {40, 20}, 1, 0, {10, 20, 40, 20}},
                      GeometryCase{"CentreAnchorScaled", {0.5f, 0.5f}, {40, 20}, 2, 0, {-30, 0, 80, 40}},
                      GeometryCase{"QuarterTurnClockwise", {0.5f, 0.5f}, {40, 20}, 1, 90, {0, 0, 20, 40}},
                      GeometryCase{"TopRightAnchor", {1, 1}, {40, 20}, 0.5f, 0, {-10, 10, 20, 10}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NodeTreeTest, ClockwiseRotationTurnsTheRightEdgeDownwards) {
  auto node = add(Node::create());
  node->setContentSize({40, 10});
  node->setRotation(90);
  // The y axis points up, so a clockwise quarter turn about the origin takes (40, 0) to (0, -40).
  const Vec2 tip = node->convertToWorldSpace({40, 0});
  EXPECT_NEAR(tip.x, 0, 1e-3);
  EXPECT_NEAR(tip.y, -40, 1e-3);
}

TEST_F(NodeTreeTest, PointInsideFollowsTheRotatedContentNotItsBounds) {
  auto bar = add(Node::create());
  bar->setAnchorPoint({0.5f, 0.5f});
  bar->setContentSize({100, 10});
  bar->setPosition(0, 0);
  // The bar now runs from upper left to lower right. The point (20, -20) lies about 28 along it,
  // within its half length of 50, while (20, 20) lies about 28 to its side, far past the half
  // width of 5. The bounds reach about 39 each way and so contain both.
  bar->setRotation(45);
  EXPECT_TRUE(bar->containsWorldPoint({20, -20}));
  EXPECT_FALSE(bar->containsWorldPoint({20, 20}));  // inside the bounds, off the bar
  EXPECT_TRUE(bar->getWorldBoundingBox().containsPoint({20, 20}));
}

TEST_F(NodeTreeTest, FlippingMirrorsThePictureOnly) {
  auto node = add(Node::create());
  node->setContentSize({30, 10});
  const Rect before = node->getWorldBoundingBox();
  node->setFlippedX(true);
  EXPECT_EQ(node->getWorldBoundingBox(), before);
}

}  // namespace

namespace {

class NamedScene : public eng::Scene {
 public:
  std::string className() const override { return "GameLayer"; }
};

TEST_F(NodeTreeTest, ReplacingTheSceneHappensBetweenFramesAndDestroysTheOldOne) {
  std::weak_ptr<Node> oldScene = scene;
  std::weak_ptr<Node> oldChild = add(Node::create());
  int oldTicks = 0;
  scene->schedule([&](float) { ++oldTicks; }, 0, "t");
  // Gives up the fixture's reference, so the old scene's life depends on the Director alone and
  // its expiry can be checked.
  scene.reset();
  auto next = std::make_shared<NamedScene>();
  Director::shared().replaceScene(next);
  EXPECT_NE(Director::shared().getRunningScene(), next.get());  // not yet
  frames(1);
  EXPECT_EQ(Director::shared().getRunningScene(), next.get());
  EXPECT_TRUE(oldScene.expired());
  EXPECT_TRUE(oldChild.expired());
  // The swap comes before the old scene's timers would run in that frame, so its timer never
  // fires.
  EXPECT_EQ(oldTicks, 0);
  const auto events = EventLog::shared().takeRecent();
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back()["type"], "scene");
  EXPECT_EQ(events.back()["name"], "GameLayer");
}

TEST_F(NodeTreeTest, MenusLayItemsOutAroundTheirOrigin) {
  TempDir dir;
  writeSheet(dir.path().string(), "b.plist", "b.png", {"b.png"}, 40);
  FileUtils::shared().setAssetRoot(dir.path().string());
  ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("b.plist"));
  std::vector<std::shared_ptr<MenuItemImage>> items;
  for (int i = 0; i < 5; ++i) items.push_back(MenuItemImage::create("b.png", "", nullptr));
  auto menu = Menu::create(items);
  // Five items of 40 with gaps of 10 sit 50 apart, so the centres run from -100 to 100. Vertically
  // the step is 45 and the first item is on top, at 90. In the grid the rows are 40 + 20 = 60
  // apart, which puts them at 30 and -30, and the short row of two is centred at -25 and 25.
  menu->alignItemsHorizontallyWithPadding(10);
  EXPECT_EQ(items[0]->getPosition(), Vec2(-100, 0));
  EXPECT_EQ(items[4]->getPosition(), Vec2(100, 0));
  menu->alignItemsVerticallyWithPadding(5);
  EXPECT_EQ(items[0]->getPosition(), Vec2(0, 90));
  EXPECT_EQ(items[2]->getPosition(), Vec2(0, 0));
  menu->alignItemsInGrid(3, 10, 20);  // rows of 3 and 2, each centred
  EXPECT_EQ(items[0]->getPosition(), Vec2(-50, 30));
  EXPECT_EQ(items[2]->getPosition(), Vec2(50, 30));
  EXPECT_EQ(items[3]->getPosition(), Vec2(-25, -30));
  EXPECT_EQ(items[4]->getPosition(), Vec2(25, -30));
}

}  // namespace
