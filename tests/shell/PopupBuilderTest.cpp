/*
 * Builds popups from PopupDescription values and checks the node tree that results, either
 * directly or after opening it as a modal and pressing buttons by image name. Positions are
 * expected at the description's centre plus an offset, and pieces are looked up by tag or by child
 * index, so drawing order is part of what is checked. Tests that press something go through the
 * fixture's game, whose running scene holds the modal under one shared tag. The callbacks close
 * the modal themselves, by the kind it was opened with, and the tag count then drops to zero.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/PopupBuilder.h"

namespace {

// Marks the popup's root in the running scene: the tests find the open popup by it, and
// countTagged reads 0 once the popup is gone.
constexpr int kPopupTag = 4321;

class PopupBuilderTest : public testing::Test {
 protected:
  // A scene has to be open before a test body runs, because scene() dereferences the director's
  // running scene without a check.
  PopupBuilderTest() : game("en", {{"tutorial_step", 99}}) { game.open(SceneKind::Zukan); }
  eng::Scene& scene() { return *eng::Director::shared().getRunningScene(); }
  // Opens the popup as a modal of the running scene; false when it could not be built.
  bool show(const PopupDescription& description) {
    // The && keeps a null popup from reaching the modal stack, which is why
    // AMissingPictureBuildsNothing can expect that stack to be empty.
    auto popup = PopupBuilder::build(description);
    return popup && scene().modals().open({.kind = "test", .node = popup, .zOrder = 3000, .tag = kPopupTag});
  }

  SceneFixture game;
};

TEST_F(PopupBuilderTest, EachButtonRowAnswersWhatItSays) {
  struct Case {
    PopupDescription::Buttons buttons;
    const char* pressed;
    bool yes;
  };
  // Only the yes button answers true. Ok, close, return and the corner cross all answer false, so
  // the bool alone does not tell an acknowledged notice from a no.
  const Case cases[] = {
      {PopupDescription::Buttons::YesNo, "popup_button_yes.png", true},
      {PopupDescription::Buttons::YesNo, "popup_button_no.png", false},
      {PopupDescription::Buttons::Ok, "popup_button_ok.png", false},
      {PopupDescription::Buttons::Close, "popup_button_close.png", false},
      {PopupDescription::Buttons::Return, "popup_button_return.png", false},
      {PopupDescription::Buttons::Corner, "closebutton_1.png", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    // Optional rather than a plain bool, so a button that never calls back is told apart from one
    // that answers no.
    std::optional<bool> answer;
    PopupDescription description;
    description.buttons = c.buttons;
    description.answer = [&](bool yes) {
      answer = yes;
      // The kind has to match the one show() opened with, or the popup would stay and the tag
      // count below would not reach 0.
      scene().modals().close("test");
    };
    ASSERT_TRUE(show(description));
    // The script gives back an empty string when its steps worked; pressing a button that is not
    // there gives a non-empty one.
    ASSERT_EQ(game.script(std::string("press ") + c.pressed + "\nwait 0.1\n"), "");
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, c.yes);
    EXPECT_EQ(game.countTagged(kPopupTag), 0);
  }
}

// Everything is placed from the centre with its tag and z, drawn by z and, within a z,
// in the order described; the frame lies under it all.
TEST_F(PopupBuilderTest, PartsSitAtTheirOffsetsFromTheCentreInTheirOrder) {
  PopupDescription description;
  description.frame = "popupB.png";
  description.frameScale = 1.1f;
  description.centre = eng::Vec2(150, 200);
  description.parts = {PopupDescription::Text{.text = "Title", .size = 18, .offset = {0, 40}, .tag = 1},
                       PopupDescription::Picture{.name = "ticket1.png", .offset = {-30, 0}, .z = 2, .tag = 5},
                       PopupDescription::Text{.text = "Red", .color = eng::colors::kRed, .offset = {0, -10}, .tag = 2}};
  description.buttonsOffset = {0, -60};
  description.buttonsTag = 3;
  auto popup = PopupBuilder::build(description);
  ASSERT_TRUE(popup);
  const auto& children = popup->getChildren();
  // Frame, three parts and a button row, which is present although this description never sets
  // buttons. The indexes below follow drawing order, so changing a z here moves them.
  ASSERT_EQ(children.size(), 5u);
  auto frame = std::dynamic_pointer_cast<eng::Sprite>(children[0]);
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->getLocalZOrder(), 0);
  EXPECT_EQ(frame->getPosition(), eng::Vec2(150, 200));
  EXPECT_FLOAT_EQ(frame->getScale(), 1.1f);
  // frameSize already includes frameScale while getContentSize is unscaled, hence the factor on
  // one side only.
  EXPECT_EQ(PopupBuilder::frameSize(description).height, frame->getContentSize().height * 1.1f);
  // Described as 1, 5, 2, but the picture's z of 2 puts it behind both texts in the list, giving
  // 1, 2, 5.
  const int tags[] = {1, 2, 5};
  // The centre (150, 200) plus the offsets (0, 40), (0, -10) and (-30, 0), in the order of the
  // tags above.
  const eng::Vec2 places[] = {{150, 240}, {150, 190}, {120, 200}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(children[i + 1]->getTag(), tags[i]);
    EXPECT_EQ(children[i + 1]->getPosition(), places[i]);
  }
  auto title = std::dynamic_pointer_cast<eng::Label>(children[1]);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->getString(), "Title");
  EXPECT_FLOAT_EQ(title->getFontSize(), 18);
  EXPECT_EQ(children[2]->getColor(), eng::colors::kRed);
  EXPECT_EQ(children[3]->getLocalZOrder(), 2);
  auto menu = std::dynamic_pointer_cast<eng::Menu>(children[4]);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->getTag(), 3);
  EXPECT_EQ(menu->getPosition(), eng::Vec2(150, 140));
}

TEST_F(PopupBuilderTest, AWrappedTextShrinksUntilItFitsItsHeight) {
  // There are no spaces in it, so wrapping finds no word boundary to break at.
  const std::string longText(400, 'w');
  struct Case {
    const char* name;
    std::string text;
    float fitHeight;
    bool shrinks;
  };
  // A fitHeight of 0 turns the shrinking off: the same long text that shrinks for a height of 60
  // then keeps its size of 16.
  const Case cases[] = {
      {"fits already", "Short", 60, false},
      {"too tall", longText, 60, true},
      {"no fitting asked", longText, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PopupDescription description;
    description.buttons = PopupDescription::Buttons::None;
    description.parts = {
        PopupDescription::Text{.text = c.text, .size = 16, .wrapWidth = 200, .fitHeight = c.fitHeight}};
    auto popup = PopupBuilder::build(description);
    ASSERT_TRUE(popup);
    // Child 0 is the default frame, so the single text is child 1.
    auto label = std::dynamic_pointer_cast<eng::Label>(popup->getChildren().at(1));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getFontSize() < 16, c.shrinks);
    if (c.shrinks) {
      // Shrinking stops at kSmallestFit even when the text is still too tall, so either ending is
      // accepted, but the size must not fall below that floor.
      EXPECT_TRUE(label->getContentSize().height <= c.fitHeight ||
                  label->getFontSize() == PopupDescription::kSmallestFit);
      EXPECT_GE(label->getFontSize(), PopupDescription::kSmallestFit);
    }
  }
}

// A question that turns into a notice keeps its frame and texts; only the row changes,
// at the same place, and the new row answers. No buttons takes the row away.
TEST_F(PopupBuilderTest, ReplacedButtonsTakeTheOldRowsPlaceAndAnswer) {
  std::vector<bool> answers;
  PopupDescription description;
  description.centre = eng::Vec2(160, 240);
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = {0, -100};
  description.buttonsTag = 30;
  description.answer = [&](bool yes) { answers.push_back(yes); };
  ASSERT_TRUE(show(description));
  auto popup = scene().getChildByTag(kPopupTag);
  ASSERT_TRUE(popup);
  // Baseline for the checks below: swapping the row keeps this count, and removing it lowers the
  // count by one.
  const size_t children = popup->getChildren().size();

  description.buttons = PopupDescription::Buttons::Close;
  // Inverted on purpose, to show which callback ran: Close answers false, which is stored as true
  // here, while the first callback would have stored false.
  description.answer = [&](bool yes) { answers.push_back(!yes); };
  ASSERT_TRUE(PopupBuilder::replaceButtons(*popup, description));
  EXPECT_EQ(popup->getChildren().size(), children);
  auto menu = popup->getChildByTag<eng::Menu>(30);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->getPosition(), eng::Vec2(160, 140));
  // A non-empty result is wanted here, since the yes button must have gone with the old row.
  EXPECT_NE(game.script("press popup_button_yes.png\n"), "");
  ASSERT_EQ(game.script("press popup_button_close.png\nwait 0.1\n"), "");
  EXPECT_EQ(answers, std::vector<bool>{true});

  description.buttons = PopupDescription::Buttons::None;
  // Taking the row away without putting another in its place still counts as success.
  ASSERT_TRUE(PopupBuilder::replaceButtons(*popup, description));
  EXPECT_FALSE(popup->getChildByTag(30));
  EXPECT_EQ(popup->getChildren().size(), children - 1);
}

// The corner cross rides beside whatever row the popup has (or none), last of all, and
// closes it like no.
TEST_F(PopupBuilderTest, ACornerCrossSitsBesideTheButtonRowAndAnswersNo) {
  for (const auto buttons : {PopupDescription::Buttons::YesNo, PopupDescription::Buttons::None}) {
    SCOPED_TRACE(static_cast<int>(buttons));
    std::vector<bool> answers;
    PopupDescription description;
    description.centre = eng::Vec2(160, 240);
    description.buttons = buttons;
    description.buttonsTag = 30;
    description.cross = PopupDescription::Cross{.offset = {125, 150}, .z = 3, .tag = 31};
    description.answer = [&](bool yes) {
      answers.push_back(yes);
      // Yes leaves the popup open, so the YesNo round can go on to press the cross and collects
      // two answers, true and then false. The round without a row collects only the cross's false.
      if (!yes) scene().modals().close("test");
    };
    ASSERT_TRUE(show(description));
    auto popup = scene().getChildByTag(kPopupTag);
    ASSERT_TRUE(popup);
    auto cross = popup->getChildByTag<eng::Menu>(31);
    ASSERT_TRUE(cross);
    EXPECT_EQ(popup->getChildren().back(), cross);
    EXPECT_EQ(cross->getLocalZOrder(), 3);
    // The cross has its own offset from the centre, independent of the row: (160 + 125, 240 +
    // 150).
    EXPECT_EQ(cross->getPosition(), eng::Vec2(285, 390));
    EXPECT_EQ(popup->getChildByTag(30) != nullptr, buttons == PopupDescription::Buttons::YesNo);
    if (buttons == PopupDescription::Buttons::YesNo) {
      ASSERT_EQ(game.script("press popup_button_yes.png\nwait 0.1\n"), "");
    }
    ASSERT_EQ(game.script("press closebutton_1.png\nwait 0.1\n"), "");
    EXPECT_EQ(answers.back(), false);
    EXPECT_EQ(answers.size(), buttons == PopupDescription::Buttons::YesNo ? 2u : 1u);
    EXPECT_EQ(game.countTagged(kPopupTag), 0);
  }
}

TEST_F(PopupBuilderTest, AnElementIsPlacedFromTheCentreAmongTheParts) {
  auto stars = eng::Node::create();
  PopupDescription description;
  description.centre = eng::Vec2(100, 100);
  description.buttons = PopupDescription::Buttons::None;
  description.parts = {PopupDescription::Text{.text = "Above"},
                       PopupDescription::Element{.node = stars, .offset = {0, -8}, .tag = 9},
                       PopupDescription::Text{.text = "Below"}};
  auto popup = PopupBuilder::build(description);
  ASSERT_TRUE(popup);
  ASSERT_EQ(popup->getChildren().size(), 4u);
  // The very node that was handed in becomes the child, not a copy, and it keeps its described
  // place between the two texts, after the frame at index 0.
  EXPECT_EQ(popup->getChildren()[2], stars);
  EXPECT_EQ(stars->getTag(), 9);
  EXPECT_EQ(stars->getPosition(), eng::Vec2(100, 92));
  // An Element without a node fails the whole build, just as a missing required picture does.
  description.parts = {PopupDescription::Element{}};
  EXPECT_EQ(PopupBuilder::build(description), nullptr);
}

TEST_F(PopupBuilderTest, AMissingPictureBuildsNothing) {
  PopupDescription frameMissing;
  frameMissing.frame = "no_such_frame.png";
  PopupDescription pictureMissing;
  pictureMissing.parts = {PopupDescription::Picture{.name = "no_such_picture.png"}};
  EXPECT_EQ(PopupBuilder::build(frameMissing), nullptr);
  EXPECT_EQ(PopupBuilder::build(pictureMissing), nullptr);
  // Asking for the size of a missing picture yields a default Size instead of an error.
  EXPECT_EQ(PopupBuilder::pictureSize("no_such_picture.png"), eng::Size());
  EXPECT_FALSE(show(frameMissing));
  EXPECT_TRUE(scene().modals().empty());
}

// With a press action the frame itself is the button: its parts ride on it at the same
// places from the centre, and pressing anywhere on it runs the action.
TEST_F(PopupBuilderTest, AWholePopupButtonCarriesItsPartsAndAnswersAPress) {
  int presses = 0;
  PopupDescription description;
  description.centre = eng::Vec2(160, 220);
  description.frameTag = 9;
  description.buttons = PopupDescription::Buttons::YesNo;  // not drawn on a whole-popup button
  description.parts = {
      PopupDescription::Text{.text = "Status", .offset = {-40, 30}, .anchor = {0, 0.5f}, .tag = 1},
      PopupDescription::Picture{
          .name = "ticket1.png", .offset = {20, -30}, .z = 2, .tag = 2, .anchor = {0, 0.5f}, .widthScale = 0.5f}};
  description.onPress = [&] {
    ++presses;
    scene().modals().close("test");
  };
  auto popup = PopupBuilder::build(description);
  ASSERT_TRUE(popup);
  // With onPress set, the root that build returns is itself the menu, standing at the centre, and
  // the frame is its only item. That single child also shows that no YesNo row was added beside
  // it.
  auto menu = std::dynamic_pointer_cast<eng::Menu>(popup);
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->getPosition(), eng::Vec2(160, 220));
  ASSERT_EQ(menu->getChildren().size(), 1u);
  auto button = std::dynamic_pointer_cast<eng::MenuItemImage>(menu->getChildByTag(9));
  ASSERT_TRUE(button);
  const auto title = button->getChildByTag(1);
  const auto picture = button->getChildByTag(2);
  ASSERT_TRUE(title && picture);
  // The parts are children of the button, so world positions are what compare with the centre:
  // (160 - 40, 220 + 30) here and (160 + 20, 220 - 30) for the picture.
  EXPECT_EQ(title->getWorldPosition(), eng::Vec2(120, 250));
  EXPECT_EQ(title->getAnchorPoint(), eng::Vec2(0, 0.5f));
  EXPECT_EQ(picture->getWorldPosition(), eng::Vec2(180, 190));
  EXPECT_EQ(picture->getAnchorPoint(), eng::Vec2(0, 0.5f));
  // widthScale narrows the picture sideways only; its height stays at full scale.
  EXPECT_FLOAT_EQ(picture->getScaleX(), 0.5f);
  EXPECT_FLOAT_EQ(picture->getScaleY(), 1);

  ASSERT_TRUE(scene().modals().open({.kind = "test", .node = popup, .zOrder = 3000, .tag = kPopupTag}));
  // The button is pressed by the name of its frame image, and as the description sets no frame,
  // that is the default one.
  ASSERT_EQ(game.script("press popupA.png\nwait 0.1\n"), "");
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(game.countTagged(kPopupTag), 0);
}

// A page whose frame lies elsewhere still gets its title and button, and a picture it can
// do without does not cost it the popup.
TEST_F(PopupBuilderTest, AFramelessPageAndAMissingOptionalPictureStillBuild) {
  PopupDescription description;
  // An empty name means no frame is wanted and the build goes on, whereas a name that cannot be
  // found makes build return null.
  description.frame = "";
  description.centre = eng::Vec2(100, 100);
  description.parts = {PopupDescription::Picture{.name = "no_such_picture.png", .optional = true},
                       PopupDescription::Picture{.name = "ticket1.png", .offset = {0, 50}, .z = 5, .tag = 4}};
  description.buttons = PopupDescription::Buttons::Corner;
  description.buttonsOffset = {120, 50};
  description.buttonsTag = 6;
  EXPECT_EQ(PopupBuilder::frameSize(description).width, 0);
  auto popup = PopupBuilder::build(description);
  ASSERT_TRUE(popup);
  // Only the ticket and the corner button: the optional picture that is missing leaves no
  // placeholder node behind.
  ASSERT_EQ(popup->getChildren().size(), 2u);
  const auto title = popup->getChildByTag(4);
  const auto close = popup->getChildByTag(6);
  ASSERT_TRUE(title && close);
  EXPECT_EQ(title->getPosition(), eng::Vec2(100, 150));
  EXPECT_EQ(close->getPosition(), eng::Vec2(220, 150));
}

// Laid onto a screen that holds more, the page's pieces join that screen's own children;
// a missing picture anywhere adds none of them.
TEST_F(PopupBuilderTest, APageLaidOntoAScreenJoinsItOrAddsNothing) {
  PopupDescription page;
  page.frame = "popupD.png";
  page.frameTag = 7;
  page.centre = eng::Vec2(160, 200);
  page.parts = {PopupDescription::Picture{.name = "ticket1.png", .offset = {0, 100}, .z = 5, .tag = 8}};
  page.buttons = PopupDescription::Buttons::Corner;
  page.buttonsTag = 9;
  // The bad picture comes last and is not optional, so the frame and ticket described before it
  // must not be left on the screen when addTo fails.
  PopupDescription broken = page;
  broken.parts.push_back(PopupDescription::Picture{.name = "no_such_picture.png"});

  auto screen = eng::Node::create();
  screen->addChild(eng::Node::create(), 3, 1);
  EXPECT_FALSE(PopupBuilder::addTo(*screen, broken));
  EXPECT_EQ(screen->getChildrenCount(), 1u);
  ASSERT_TRUE(PopupBuilder::addTo(*screen, page));
  std::vector<int> tags;
  for (const auto& child : screen->getChildren()) tags.push_back(child->getTag());
  EXPECT_EQ(tags, (std::vector<int>{7, 9, 1, 8}));  // by z: frame 0, buttons 2, the screen's own 3, title 5
  // Offsets still count from the page's centre, not from the screen node: 200 + 100 gives 300.
  EXPECT_EQ(screen->getChildByTag(8)->getPosition(), eng::Vec2(160, 300));
}

}  // namespace
