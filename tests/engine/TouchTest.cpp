/*
 * Checks how touches, the back key, accelerometer samples and typed text get from the Director to
 * the running scene. A touch goes to the menus first and reaches the scene when no menu takes it;
 * whoever claims its Began phase hears the later ones. The fixture runs a scene that records what
 * it hears, and the button helper puts a menu over it and counts presses. The phases must be
 * dispatched in order, because the claim made at Began decides where the others go.
 */
#include <string>
#include <vector>

#include "EngineFixture.h"

using namespace eng;

namespace {

// A scene that says what it heard and claims touches on request.
class ListeningScene : public Scene {
 public:
  // The return value is the claim: after false, the scene hears no more of this touch.
  bool onTouchBegan(const Touch& t) override {
    heard.push_back("began");
    at = t.getLocation();
    return claim;
  }
  void onTouchMoved(const Touch&) override { heard.push_back("moved"); }
  void onTouchEnded(const Touch&) override { heard.push_back("ended"); }
  void onTouchCancelled(const Touch&) override { heard.push_back("cancelled"); }
  void onKeyBackClicked() override { heard.push_back("back"); }
  void onAcceleration(const Acceleration& a) override { samples.push_back(a.x); }
  bool claim = true;
  Vec2 at;
  std::vector<std::string> heard;
  std::vector<double> samples;
};

class TouchTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    writeSheet(dir.path().string(), "ui.plist", "ui.png", {"ok.png", "ok_.png", "ok_off.png"}, 40);
    FileUtils::shared().setAssetRoot(dir.path().string());
    // The button pictures exist only as frames of this sheet, so it must be loaded before a button
    // is made.
    ASSERT_TRUE(SpriteFrameCache::shared().addSpriteFramesWithFile("ui.plist"));
    // The fixture keeps its own pointer, so a test can still read what the scene heard after
    // another scene has replaced it.
    listening = std::make_shared<ListeningScene>();
    listening->setTouchEnabled(true);
    Director::shared().runWithScene(listening);
  }
  // A button centred at (100, 100), 40 x 40.
  std::shared_ptr<MenuItemImage> button(int* presses) {
    // The second picture shows while the button is pressed, the third while it is disabled. The
    // callback writes through the caller's pointer, so the counter must outlive the presses.
    auto item = MenuItemImage::create("ok.png", "ok_.png", "ok_off.png", [presses](MenuItemImage*) { ++*presses; });
    menu = Menu::create({item});
    menu->setPosition(100, 100);
    listening->addChild(menu, 5);
    return item;
  }
  void touch(TouchPhase phase, float x, float y) { Director::shared().dispatchTouch(phase, {x, y}); }

  TempDir dir;
  std::shared_ptr<ListeningScene> listening;
  std::shared_ptr<Menu> menu;
};

TEST_F(TouchTest, OnlyAClaimedTouchHearsTheRest) {
  listening->claim = false;
  touch(TouchPhase::Began, 10, 20);
  touch(TouchPhase::Moved, 11, 20);
  touch(TouchPhase::Ended, 11, 20);
  EXPECT_EQ(listening->heard, (std::vector<std::string>{"began"}));
  listening->claim = true;
  listening->heard.clear();
  touch(TouchPhase::Began, 10, 20);
  touch(TouchPhase::Moved, 11, 20);
  touch(TouchPhase::Ended, 11, 20);
  EXPECT_EQ(listening->heard, (std::vector<std::string>{"began", "moved", "ended"}));
  // Only onTouchBegan stores the place, so it stays at x 10 although the touch moved on to 11.
  EXPECT_EQ(listening->at, Vec2(10, 20));
}

TEST_F(TouchTest, SwitchedOffTouchesReachNobody) {
  listening->setTouchEnabled(false);
  touch(TouchPhase::Began, 10, 20);
  EXPECT_TRUE(listening->heard.empty());
  // Switched off in the middle of a touch (a popup opened): the rest is not heard.
  listening->setTouchEnabled(true);
  touch(TouchPhase::Began, 10, 20);
  listening->setTouchEnabled(false);
  touch(TouchPhase::Ended, 10, 20);
  EXPECT_EQ(listening->heard, (std::vector<std::string>{"began"}));
}

TEST_F(TouchTest, AMenuTakesTheTouchBeforeTheScene) {
  int presses = 0;
  auto item = button(&presses);
  // Off the centre but inside the button, which spans 80 to 120 on both axes.
  touch(TouchPhase::Began, 110, 90);
  EXPECT_TRUE(item->isSelected());
  EXPECT_EQ(item->getCurrentImage()->getSpriteFrameName(), "ok_.png");
  touch(TouchPhase::Ended, 110, 90);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(item->isSelected());
  EXPECT_TRUE(listening->heard.empty());
  // Beside the button the scene gets it.
  touch(TouchPhase::Began, 200, 200);
  EXPECT_EQ(listening->heard, (std::vector<std::string>{"began"}));
}

TEST_F(TouchTest, AButtonFiresOnlyWhenReleasedOnIt) {
  int presses = 0;
  auto item = button(&presses);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Moved, 300, 300);
  EXPECT_FALSE(item->isSelected());
  touch(TouchPhase::Ended, 300, 300);
  EXPECT_EQ(presses, 0);
  // Sliding off and back on still counts as a press: the menu keeps the touch it claimed, and the
  // place of release decides.
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Moved, 300, 300);
  touch(TouchPhase::Moved, 105, 105);
  touch(TouchPhase::Ended, 105, 105);
  EXPECT_EQ(presses, 1);
}

TEST_F(TouchTest, DisabledButtonsAndMenusLetTheTouchThrough) {
  int presses = 0;
  auto item = button(&presses);
  item->setEnabled(false);
  EXPECT_EQ(item->getCurrentImage()->getSpriteFrameName(), "ok_off.png");
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  item->setEnabled(true);
  menu->setEnabled(false);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  menu->setEnabled(true);
  menu->setVisible(false);
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(presses, 0);
  // Began and Ended for each of the three cases: item disabled, menu disabled, menu hidden.
  EXPECT_EQ(listening->heard.size(), 6u);
}

TEST_F(TouchTest, TheTopmostMenuWins) {
  int lower = 0, upper = 0;
  button(&lower);
  auto top = MenuItemImage::create("ok.png", "", [&](MenuItemImage*) { ++upper; });
  auto topMenu = Menu::create({top});
  topMenu->setPosition(110, 100);
  listening->addChild(topMenu, 9);
  // x 105 lies on both buttons, the lower spanning 80 to 120 and the upper 90 to 130, so the order
  // decides: 9 is above 5.
  touch(TouchPhase::Began, 105, 100);
  touch(TouchPhase::Ended, 105, 100);
  EXPECT_EQ(upper, 1);
  EXPECT_EQ(lower, 0);
}

// The callback takes the menu out of the scene while that menu is still handling the release, so
// both menu and item must stay alive until the call returns.
TEST_F(TouchTest, AButtonMayRemoveItsOwnMenu) {
  int presses = 0;
  auto item = MenuItemImage::create("ok.png", "ok_.png", [&](MenuItemImage* self) {
    ++presses;
    self->getParent()->removeFromParent();
  });
  // Watches without owning. After the block ends and item is reset, the test holds no owner, so
  // expiry after the tap shows that nothing else kept the button alive.
  std::weak_ptr<Node> watch = item;
  {
    auto popup = Menu::create({item});
    popup->setPosition(100, 100);
    listening->addChild(popup);
  }
  item.reset();
  touch(TouchPhase::Began, 100, 100);
  touch(TouchPhase::Ended, 100, 100);
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(watch.expired());
}

// The touch is never released, so without the cancel the old scene would go on waiting for its
// end.
TEST_F(TouchTest, ReplacingTheSceneCancelsTheHeldTouch) {
  touch(TouchPhase::Began, 10, 10);
  Director::shared().replaceScene(Scene::create());
  frames(1);
  EXPECT_EQ(listening->heard, (std::vector<std::string>{"began", "cancelled"}));
}

// The first press comes before the keypad is enabled and is lost, so two presses leave one entry.
TEST_F(TouchTest, TheBackKeyNeedsTheKeypad) {
  Director::shared().dispatchBackKey();
  listening->setKeypadEnabled(true);
  Director::shared().dispatchBackKey();
  EXPECT_EQ(listening->heard, (std::vector<std::string>{"back"}));
}

TEST_F(TouchTest, AccelerometerSamplesComeAtTheInterval) {
  listening->setAccelerometerEnabled(true);
  listening->setAccelerometerInterval(0.1f);
  Director::shared().setAcceleration(0.5, 0, -1);
  // The acceleration is set once but sampled every 0.1 s, which makes ten samples of the same
  // value.
  seconds(1);
  EXPECT_EQ(listening->samples.size(), 10u);
  EXPECT_DOUBLE_EQ(listening->samples.back(), 0.5);
}

TEST_F(TouchTest, ATapOpensTheTextBoxAndTypedTextIsCutToItsLength) {
  auto box = TextBox::create({200, 30}, "ok.png");
  ASSERT_NE(box, nullptr);
  box->setPosition(160, 300);
  box->setMaxLength(5);
  std::vector<TextBoxEvent> events;
  box->setCallback([&](TextBox*, TextBoxEvent e) { events.push_back(e); });
  listening->addChild(box);
  touch(TouchPhase::Began, 160, 300);
  touch(TouchPhase::Ended, 160, 300);
  ASSERT_EQ(Director::shared().getFocusedTextBox(), box.get());
  // Eight kana are cut to five. The limit does not count bytes, as each kana takes three in UTF-8.
  // Submitting also gives up the focus.
  box->submitText("ぶたのはなこさん");
  EXPECT_EQ(box->getText(), "ぶたのはな");
  EXPECT_EQ(Director::shared().getFocusedTextBox(), nullptr);
  EXPECT_EQ(events, (std::vector<TextBoxEvent>{TextBoxEvent::Began, TextBoxEvent::Changed, TextBoxEvent::Ended,
                                               TextBoxEvent::Returned}));
  EXPECT_TRUE(listening->heard.empty());
  EXPECT_EQ(TextBox::create({10, 10}, "missing.png"), nullptr);
}

}  // namespace
