/*
 * Puts a recording scene with two menus under the running Director and checks how its modal layer
 * shares out touches, the back key and menu states while popups are open. Each test states any
 * rules it needs (allow, passThrough, restUnder), opens popups built by one helper, and then sends
 * input through the Director. Results are read from press counters, the scene's list of heard
 * events and each menu's enabled flag. Rules must be set before the popup that relies on them is
 * opened, because opening is refused where they do not allow it.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace eng;

namespace {

// Records the input that reaches the scene itself, so an empty list proves that a modal kept it
// away. Began returns true to claim the touch; the moves and the end of that touch are then the
// scene's to hear.
class HearingScene : public Scene {
 public:
  bool onTouchBegan(const Touch&) override {
    heard.push_back("began");
    return true;
  }
  void onTouchMoved(const Touch&) override { heard.push_back("moved"); }
  void onTouchEnded(const Touch&) override { heard.push_back("ended"); }
  void onKeyBackClicked() override { heard.push_back("back"); }
  std::vector<std::string> heard;
};

constexpr int kBarTag = 60;
constexpr int kButtonsTag = 61;

class ModalLayerTest : public EngineFixture {
 protected:
  // The order matters: the asset root must be set before the sheet is loaded by its bare name, and
  // the sheet before any menu asks for its images. Touch and keypad are switched on so that
  // silence in the heard list comes from the modal layer and not from a scene that was never
  // listening.
  void SetUp() override {
    EngineFixture::SetUp();
    writeSheet(dir.path().string(), "ui.plist", "ui.png", {"ok.png", "ok_.png"}, 40);
    FileUtils::shared().setAssetRoot(dir.path().string());
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("ui.plist"));
    hearing = std::make_shared<HearingScene>();
    hearing->setTouchEnabled(true);
    hearing->setKeypadEnabled(true);
    Director::shared().runWithScene(hearing);
    bar = menuAt({100, 400}, &barPresses);
    hearing->addChild(bar, 5, kBarTag);
    buttons = menuAt({100, 100}, &buttonPresses);
    hearing->addChild(buttons, 5, kButtonsTag);
  }
  // The counter is held by raw pointer, so it must outlive every tap that can reach the menu.
  std::shared_ptr<Menu> menuAt(Vec2 at, int* presses) {
    auto menu = Menu::create({MenuItemImage::create("ok.png", "ok_.png", [presses](MenuItemImage*) { ++*presses; })});
    menu->setPosition(at);
    return menu;
  }
  // A popup with one button at (200, 240).
  ModalLayer::Modal popup(const std::string& kind, const std::vector<int>& rests = {kBarTag, kButtonsTag}) {
    // All popups made here count into the one popupPresses and share z order 100 and tag 900. A
    // test that stacks two must change the tag of one to tell them apart, and use its own counter
    // if it matters whose button was hit. The tags in rests are turned into menus at this moment,
    // so those menus must already be in the scene.
    auto node = Node::create();
    node->addChild(menuAt({200, 240}, &popupPresses));
    return {.kind = kind, .node = node, .zOrder = 100, .tag = 900, .rests = hearing->modals().menusTagged(rests)};
  }
  struct Stack {
    ModalLayer::Modal lower, upper;
  };
  // A status popup resting the bar and the buttons, under an error resting the buttons.
  Stack openStatusUnderError() {
    // Needs allow("error", {"status"}) beforehand, or the second open fails. The buttons are
    // rested twice and the bar once, which is what lets callers see whether closing one popup
    // gives back too much.
    Stack stack{popup("status"), popup("error", {kButtonsTag})};
    stack.upper.tag = 901;
    EXPECT_TRUE(modals().open(stack.lower));
    EXPECT_TRUE(modals().open(stack.upper));
    return stack;
  }
  void tap(float x, float y) {
    Director::shared().dispatchTouch(TouchPhase::Began, {x, y});
    Director::shared().dispatchTouch(TouchPhase::Ended, {x, y});
  }
  ModalLayer& modals() { return hearing->modals(); }

  TempDir dir;
  std::shared_ptr<HearingScene> hearing;
  std::shared_ptr<Menu> bar, buttons;
  int barPresses = 0, buttonPresses = 0, popupPresses = 0;
};

TEST_F(ModalLayerTest, UnderAModalOnlyItsOwnButtonsTakeTouches) {
  // Nothing is rested here, so both menus stay enabled and only the open modal can explain why
  // they get no touch.
  ASSERT_TRUE(modals().open(popup("notice", {})));
  tap(100, 100);  // a button under it, left switched on
  tap(10, 10);    // the scene
  tap(200, 240);  // the popup's own
  EXPECT_EQ(buttonPresses, 0);
  EXPECT_TRUE(hearing->heard.empty());
  EXPECT_EQ(popupPresses, 1);
  modals().close("notice");
  tap(100, 100);
  tap(10, 10);
  EXPECT_EQ(buttonPresses, 1);
  EXPECT_EQ(hearing->heard, (std::vector<std::string>{"began", "ended"}));
}

// A menu the scene lets through a kind keeps working while that kind is on top, and
// only then; the popup's own buttons still come first.
TEST_F(ModalLayerTest, AMenuLetThroughAKindTakesTouchesOnlyUnderIt) {
  modals().passThrough("status", {bar});
  modals().allow("error", {"status"});
  ASSERT_TRUE(modals().open(popup("status", {})));
  tap(100, 400);
  tap(100, 100);
  tap(200, 240);
  EXPECT_EQ(barPresses, 1);
  EXPECT_EQ(buttonPresses, 0);
  EXPECT_EQ(popupPresses, 1);
  // The error has no pass of its own for the bar. The tap that counted under the status popup must
  // now be lost, and the scene must not hear it either.
  auto error = popup("error", {});
  error.zOrder = 200;
  error.tag = 901;
  ASSERT_TRUE(modals().open(error));
  tap(100, 400);
  EXPECT_EQ(barPresses, 1);
  EXPECT_TRUE(hearing->heard.empty());
}

// A menu inside one of the scene's nodes (a page's close button on its moving title bar)
// is let through as well; once it has left the scene it takes nothing.
TEST_F(ModalLayerTest, ALetThroughMenuInsideASceneNodeTakesTouchesUntilItLeavesTheScene) {
  auto page = Node::create();
  page->setPosition(50, 0);
  hearing->addChild(page, 5);
  // The bar moves from the scene into the page without changing its own position, so its button
  // shifts from x 100 to 50 + 100 = 150.
  hearing->removeChild(bar);
  page->addChild(bar);
  modals().passThrough("loading", {bar});
  ASSERT_TRUE(modals().open(popup("loading", {})));
  tap(150, 400);
  EXPECT_EQ(barPresses, 1);
  // The fixture still holds the bar, so the menu is alive and still named in the rule. It is being
  // outside the scene that silences it.
  page->removeChild(bar);
  tap(150, 400);
  EXPECT_EQ(barPresses, 1);
  EXPECT_TRUE(hearing->heard.empty());
}

TEST_F(ModalLayerTest, ATouchTheSceneHoldsHearsNothingMoreOnceAModalOpens) {
  // The touch begins while nothing is open, so the scene has claimed it. Opening the dialog must
  // cut it off midway: neither the move nor the end arrives.
  Director::shared().dispatchTouch(TouchPhase::Began, {10, 10});
  ASSERT_TRUE(modals().open(popup("dialog")));
  Director::shared().dispatchTouch(TouchPhase::Moved, {12, 10});
  Director::shared().dispatchTouch(TouchPhase::Ended, {12, 10});
  EXPECT_EQ(hearing->heard, (std::vector<std::string>{"began"}));
}

// Closing gives back what opening took, whatever the order of closing and whether the
// menu was off already; a modal whose node went away by other means gives back too.
TEST_F(ModalLayerTest, RestedMenusComeBackAsTheyWere) {
  enum class Close { InOrder, LowerFirst, RemovedByHand };
  struct Case {
    const char* name;
    bool buttonsOnBefore;
    Close how;
  };
  const Case cases[] = {
      {"closed in order", true, Close::InOrder},
      {"lower one closed first", true, Close::LowerFirst},
      {"already off, lower first", false, Close::LowerFirst},
      {"already off, in order", false, Close::InOrder},
      {"removed by hand", true, Close::RemovedByHand},
  };
  // One scene and one rule serve every case, so each must leave no modal open and the bar enabled
  // for the next to start from a known state.
  modals().allow("error", {"status"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buttons->setEnabled(c.buttonsOnBefore);
    // These copies keep both popup nodes alive through the whole case, so in the removed by hand
    // case the layer has to notice the removal itself and cannot wait for the nodes to be
    // destroyed.
    const auto [lower, upper] = openStatusUnderError();
    EXPECT_FALSE(bar->isEnabled());
    EXPECT_FALSE(buttons->isEnabled());
    if (c.how == Close::InOrder) {
      modals().close(upper.node.get());
      EXPECT_FALSE(buttons->isEnabled());  // the lower one still rests them
      modals().close(lower.node.get());
    } else if (c.how == Close::LowerFirst) {
      modals().close(lower.node.get());
      EXPECT_TRUE(bar->isEnabled());
      EXPECT_FALSE(buttons->isEnabled());  // the upper one still rests them
      modals().close(upper.node.get());
    } else {
      hearing->removeChildByTag(901);
      hearing->removeChildByTag(900);
    }
    EXPECT_TRUE(modals().empty());
    EXPECT_TRUE(bar->isEnabled());
    // With the buttons off beforehand they must stay off at the end. Simply enabling every rested
    // menu on close would pass the first case and fail this one.
    EXPECT_EQ(buttons->isEnabled(), c.buttonsOnBefore);
  }
}

// A menu the scene switches for its own reasons while modals rest it takes that state
// when the last of them closes, not the one from before they opened.
TEST_F(ModalLayerTest, TheScenesOwnSwitchUnderModalsLandsWhenTheyClose) {
  modals().allow("error", {"status"});
  struct Case {
    const char* name;
    bool before;
    bool switched;
    bool lowerFirst;
  };
  const Case cases[] = {
      {"off under them, closed in order", true, false, false},
      {"off under them, lower first", true, false, true},
      {"on under them", false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buttons->setEnabled(c.before);
    const auto [lower, upper] = openStatusUnderError();
    // The switch goes through the modal layer, not straight to the menu, so it can be kept until
    // later. In the third case the buttons start off and are switched on, yet they must read as
    // off until both popups are gone.
    modals().setEnabled(buttons, c.switched);
    EXPECT_FALSE(buttons->isEnabled());
    modals().close((c.lowerFirst ? lower : upper).node.get());
    EXPECT_FALSE(buttons->isEnabled());
    modals().close((c.lowerFirst ? upper : lower).node.get());
    EXPECT_EQ(buttons->isEnabled(), c.switched);
  }
  modals().setEnabled(buttons, true);
  EXPECT_TRUE(buttons->isEnabled());  // nothing open: at once
}

// The scene's rules may add menus to what a kind rests, for modals opened elsewhere.
TEST_F(ModalLayerTest, AKindRestsTheMenusTheSceneNamesForIt) {
  // The rule names the buttons and the popup itself names only the bar, so an error must rest
  // both. The status popup at the end shows that the rule is tied to its kind.
  modals().restUnder("error", modals().menusTagged({kButtonsTag}));
  auto error = popup("error", {kBarTag});
  ASSERT_TRUE(modals().open(error));
  EXPECT_FALSE(bar->isEnabled());
  EXPECT_FALSE(buttons->isEnabled());
  modals().close(error.node.get());
  EXPECT_TRUE(buttons->isEnabled());
  auto status = popup("status", {kBarTag});
  ASSERT_TRUE(modals().open(status));
  EXPECT_TRUE(buttons->isEnabled());
}

TEST_F(ModalLayerTest, AModalOpensOverOthersOnlyWhereTheRulesAllow) {
  modals().allow("error", {ModalLayer::kAnyOther});
  modals().allow("exit", {"error"});
  struct Case {
    const char* lower;
    const char* upper;
    bool opens;
  };
  // An error may cover any kind but its own, so a second error is refused. Exit may cover an error
  // and nothing else.
  const Case cases[] = {
      {"status", "error", true}, {"dialog", "error", true},  {"error", "error", false},  {"error", "exit", true},
      {"status", "exit", false}, {"status", "bonus", false}, {"error", "status", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.upper) + " over " + c.lower);
    auto lower = popup(c.lower);
    ASSERT_TRUE(modals().open(lower));
    auto upper = popup(c.upper);
    // A tag of its own lets the lookup below show whether a refused popup's node was left out of
    // the scene.
    upper.tag = 901;
    upper.zOrder = 200;
    EXPECT_EQ(modals().mayOpen(c.upper), c.opens);
    EXPECT_EQ(modals().open(upper), c.opens);
    EXPECT_EQ(hearing->getChildByTag(901) != nullptr, c.opens);
    EXPECT_EQ(modals().topKind(), c.opens ? c.upper : c.lower);
    modals().closeAll();
    EXPECT_EQ(hearing->getChildByTag(900), nullptr);
  }
  // A modal may only open where every open one lets it.
  ASSERT_TRUE(modals().open(popup("status")));
  auto error = popup("error");
  error.tag = 901;
  ASSERT_TRUE(modals().open(error));
  // Exit is allowed over the error on top but not over the status beneath it, so looking at the
  // top modal alone would give the wrong answer.
  EXPECT_FALSE(modals().mayOpen("exit"));
}

// The one drawn highest answers, whichever opened last.
TEST_F(ModalLayerTest, TheTopIsTheModalDrawnHighest) {
  modals().allow("exit", {"error"});
  auto error = popup("error");
  error.zOrder = 2000;
  int exitPresses = 0;
  // Opened last but drawn lower, 1000 against 2000, with its button at the same point as the
  // error's. Its separate counter shows which of the two took the tap.
  auto exit = ModalLayer::Modal{.kind = "exit", .node = Node::create(), .zOrder = 1000, .tag = 901};
  exit.node->addChild(menuAt({200, 240}, &exitPresses));
  ASSERT_TRUE(modals().open(error));
  ASSERT_TRUE(modals().open(exit));
  EXPECT_EQ(modals().topKind(), "error");
  tap(200, 240);
  EXPECT_EQ(popupPresses, 1);
  EXPECT_EQ(exitPresses, 0);
  modals().close("error");
  tap(200, 240);
  EXPECT_EQ(exitPresses, 1);
}

TEST_F(ModalLayerTest, TheBackKeyGoesToTheTopModalsAnswer) {
  struct Case {
    const char* name;
    ModalLayer::Back back;
    std::vector<std::string> sceneHears;
    bool closed;
  };
  const Case cases[] = {
      {"ignored", ModalLayer::Back::Ignore, {}, false},
      {"answered: closes", ModalLayer::Back::Answer, {}, true},
      {"to the scene", ModalLayer::Back::ToScene, {"back"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hearing->heard.clear();
    auto modal = popup("exit");
    modal.back = c.back;
    // The callback is set in every case, so the ignored and scene cases also show that it is not
    // called for them.
    modal.onBack = [this] { modals().close("exit"); };
    ASSERT_TRUE(modals().open(modal));
    Director::shared().dispatchBackKey();
    EXPECT_EQ(hearing->heard, c.sceneHears);
    EXPECT_EQ(modals().empty(), c.closed);
    modals().closeAll();
  }
  hearing->heard.clear();
  Director::shared().dispatchBackKey();
  EXPECT_EQ(hearing->heard, (std::vector<std::string>{"back"}));
}

TEST_F(ModalLayerTest, ItsOwnButtonMayCloseIt) {
  auto node = Node::create();
  std::weak_ptr<Node> watch = node;
  node->addChild(Menu::create(
      {MenuItemImage::create("ok.png", "ok_.png", [this, raw = node.get()](MenuItemImage*) { modals().close(raw); })}));
  node->getChildren().front()->setPosition(200, 240);
  // Moving the node in leaves the test without a reference, so after the tap the expired watch
  // proves the layer let go of it too, even though the close ran inside the node's own button
  // callback.
  ASSERT_TRUE(modals().open({.kind = "notice", .node = std::move(node), .zOrder = 100, .tag = 900, .rests = {bar}}));
  EXPECT_FALSE(bar->isEnabled());
  tap(200, 240);
  EXPECT_TRUE(modals().empty());
  EXPECT_TRUE(watch.expired());
  EXPECT_TRUE(bar->isEnabled());
}

}  // namespace
