// The store's confirmation without a window: which purchase is up, and what a click or a
// key answers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "stages/desktop/StoreConfirm.h"

namespace {

using desktop::StoreConfirm;
using desktop::StoreLayout;

// Drives a StoreConfirm directly with design points and key codes, and records what reaches the
// application's purchase handler. A purchase goes from the shared queue through showNext, which
// puts it up, to a click or key that settles it; deliverAnswers then calls the handler, which
// fills heard. The tests keep that order, because a settled answer stays pending until
// deliverAnswers runs.
constexpr eng::Size kDesign{320, 480};

struct Heard {
  // The defaulted comparison lets a test compare whole vectors, so the number of answers, their
  // order and both fields are checked at once.
  bool success;
  std::string productId;
  bool operator==(const Heard&) const = default;
};

class StoreConfirmTest : public testing::Test {
 protected:
  void SetUp() override {
    eng::Application::shared().setPurchaseHandler([this](bool success, const std::string& id, const std::string&) {
      heard.push_back({success, id});
    });
  }
  // The handler lives in the shared Application and captures this fixture, so it must be cleared
  // before the fixture is destroyed.
  void TearDown() override { eng::Application::shared().setPurchaseHandler(nullptr); }

  // Asks for the products and puts the first one up.
  void ask(std::vector<std::string> products) {
    for (std::string& p : products) queue->push_back(std::move(p));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(confirm.showNext(false));
  }
  void click(const eng::Vec2& down, const eng::Vec2& up) {
    confirm.press(down, kDesign);
    confirm.release(up, kDesign);
  }

  // Must stay declared before confirm: members are initialised in declaration order, and confirm's
  // initialiser reads queue. The test keeps its own pointer to add purchases and to see what is
  // left.
  std::shared_ptr<StoreConfirm::Queue> queue = std::make_shared<StoreConfirm::Queue>();
  StoreConfirm confirm{queue};
  std::vector<Heard> heard;
};

eng::Vec2 centre(const eng::Rect& r) { return {r.midX(), r.midY()}; }

TEST(StoreLayoutTest, ButtonsSitSideBySideInsideThePanelBelowTheTexts) {
  for (const eng::Size design : {eng::Size{320, 480}, eng::Size{240, 160}}) {
    const StoreLayout l = StoreLayout::centredIn(design);
    EXPECT_FLOAT_EQ(l.panel.midX(), design.width / 2);
    EXPECT_FLOAT_EQ(l.panel.midY(), design.height / 2);
    for (const eng::Rect& part : {l.title, l.message, l.buy, l.cancel}) {
      EXPECT_GE(part.minX(), l.panel.minX());
      EXPECT_LE(part.maxX(), l.panel.maxX());
      EXPECT_GE(part.minY(), l.panel.minY());
      EXPECT_LE(part.maxY(), l.panel.maxY());
    }
    EXPECT_FALSE(l.buy.intersectsRect(l.cancel));
    // Strictly less, so the buttons need a gap between them, with cancel on the left. The rows
    // below may touch, and since y grows upwards they run buttons, message, title from the bottom.
    EXPECT_LT(l.cancel.maxX(), l.buy.minX());
    EXPECT_LE(l.buy.maxY(), l.message.minY());
    EXPECT_LE(l.message.maxY(), l.title.minY());
  }
}

struct ClickCase {
  const char* name;
  // Where the button goes down and comes up: on "buy", "cancel" or "outside" the buttons.
  const char* down;
  const char* up;
  std::optional<bool> bought;  // nothing: still up, no answer
};

class StoreConfirmClickTest : public StoreConfirmTest, public testing::WithParamInterface<ClickCase> {};

// Uses the same kDesign layout that click passes on, so the points match the buttons being
// pressed. Any name other than the three tested gives the corner point (5, 5).
eng::Vec2 spot(const std::string& where) {
  const StoreLayout l = StoreLayout::centredIn(kDesign);
  if (where == "buy") return centre(l.buy);
  if (where == "cancel") return centre(l.cancel);
  if (where == "panel") return centre(l.title);
  return {5, 5};
}

TEST_P(StoreConfirmClickTest, OnlyAPressAndReleaseOnOneButtonAnswers) {
  ask({"pack_100"});
  click(spot(GetParam().down), spot(GetParam().up));
  confirm.deliverAnswers();
  // Tests whether an answer is expected at all, not which one: the Cancel case holds false, so it
  // passes this branch and expects {false, "pack_100"}.
  if (!GetParam().bought) {
    EXPECT_TRUE(confirm.isUp());
    EXPECT_TRUE(heard.empty());
    return;
  }
  EXPECT_FALSE(confirm.isUp());
  EXPECT_EQ(heard, (std::vector<Heard>{{*GetParam().bought, "pack_100"}}));
}

// The case names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Clicks, StoreConfirmClickTest,
                         testing::Values(ClickCase{"Buy", "buy", "buy", true},
                                         ClickCase{"Cancel", "cancel", "cancel", false},
                                         ClickCase{"OutsideThePanel", "outside", "outside", std::nullopt},
                                         ClickCase{"OnThePanelsText", "panel", "panel", std::nullopt},
                                         ClickCase{"SlidOffBuy", "buy", "outside", std::nullopt},
                                         ClickCase{"FromCancelOntoBuy", "cancel", "buy", std::nullopt},
                                         ClickCase{"ReleasedOnBuyAfterAPressOutside", "outside", "buy", std::nullopt}),
                         [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

struct KeyCase {
  const char* name;
  SDL_Keycode key;
  std::optional<bool> bought;
};

class StoreConfirmKeyTest : public StoreConfirmTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(StoreConfirmKeyTest, ReturnBuysEscapeAndBackCancel) {
  ask({"pack_100"});
  confirm.key(GetParam().key);
  confirm.deliverAnswers();
  if (!GetParam().bought) {
    EXPECT_TRUE(confirm.isUp());
    EXPECT_TRUE(heard.empty());
    return;
  }
  EXPECT_EQ(heard, (std::vector<Heard>{{*GetParam().bought, "pack_100"}}));
}

INSTANTIATE_TEST_SUITE_P(
    Keys, StoreConfirmKeyTest,
    testing::Values(KeyCase{"Return", SDLK_RETURN, true}, KeyCase{"KeypadEnter", SDLK_KP_ENTER, true},
                    KeyCase{"Escape", SDLK_ESCAPE, false}, KeyCase{"Backspace", SDLK_BACKSPACE, false},
                    KeyCase{"Letter", SDLK_a, std::nullopt}, KeyCase{"Arrow", SDLK_UP, std::nullopt}),
    [](const testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(StoreConfirmTest, QueuedPurchasesComeUpOneAtATimeInOrder) {
  ask({"pack_100", "pack_500"});
  EXPECT_EQ(confirm.productId(), "pack_100");
  EXPECT_FALSE(confirm.showNext(false)) << "a second one while the first is up";
  confirm.key(SDLK_ESCAPE);
  EXPECT_TRUE(heard.empty()) << "answers wait for the stage to deliver them";
  confirm.deliverAnswers();
  ASSERT_TRUE(confirm.showNext(false));
  EXPECT_EQ(confirm.productId(), "pack_500");
  confirm.key(SDLK_RETURN);
  confirm.deliverAnswers();
  EXPECT_EQ(heard, (std::vector<Heard>{{false, "pack_100"}, {true, "pack_500"}}));
  // Refused for another reason than the earlier call: there pack_100 was still up, here the queue
  // has run out.
  EXPECT_FALSE(confirm.showNext(false));
}

TEST_F(StoreConfirmTest, ClosingTheWindowCancelsTheOneUpAndEveryQueuedPurchase) {
  ask({"pack_100", "pack_500", "pack_1000"});
  // Only pack_100 is up at this point. The other two are still queued, yet one deliverAnswers
  // reports all three, in the order they were asked for.
  confirm.closeAll();
  confirm.deliverAnswers();
  EXPECT_EQ(heard, (std::vector<Heard>{{false, "pack_100"}, {false, "pack_500"}, {false, "pack_1000"}}));
  EXPECT_FALSE(confirm.isUp());
  EXPECT_TRUE(queue->empty());
}

TEST_F(StoreConfirmTest, APurchaseAskedForWhileAnAnswerIsHeardComesUpNext) {
  // Replaces the fixture's handler with one that adds to the queue from inside deliverAnswers. The
  // id check ties the push to pack_100's answer, so an answer for pack_500 would not queue it
  // again.
  eng::Application::shared().setPurchaseHandler([this](bool success, const std::string& id, const std::string&) {
    heard.push_back({success, id});
    if (id == "pack_100") queue->push_back("pack_500");
  });
  ask({"pack_100"});
  confirm.key(SDLK_RETURN);
  confirm.deliverAnswers();
  ASSERT_TRUE(confirm.showNext(false));
  EXPECT_EQ(confirm.productId(), "pack_500");
}

}  // namespace
