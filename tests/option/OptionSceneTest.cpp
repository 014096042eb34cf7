/*
 * Drives the options scene through scripted presses, taps and waits, then checks what it leaves
 * behind: the dumped node tree, stored settings, logged events, request bodies and requested
 * scenes. A test sets the stored values and the server's answer on an OptionStage, opens the
 * scene, finds nodes by tag in a dump and turns their centres into tap commands. script() returns
 * an empty string on success, so comparing it with "" reports the failing line. requestedScenes()
 * is shared between tests, so those that check it clear it first. The last part measures the
 * layout of the settings popup in English and Japanese.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OnlySceneFlow.h"
#include "OptionStage.h"
#include "option/OptionLayer.h"
#include "server/ErrPop.h"
#include "server/HttpLoading.h"
#include "shell/ExitConfirmPop.h"
#include "store/SettingsKeys.h"

namespace {

using json = nlohmann::json;
using Tag = OptionLayer;

constexpr const char* kNamePath = "pig/owner_name.php";

json screen(const json& dump) { return findTagged(dump, OptionLayer::kScreenTag); }
json inScreen(const json& dump, int tag) { return findTagged(screen(dump), tag); }

// The one button of a small menu, where the dump has its centre.
std::string tapButton(const json& menu) {
  // at(0) throws when the menu has no child, so a missing button fails the test instead of tapping
  // somewhere else.
  const json& item = menu["children"].at(0);
  // A centre of 320, 480 becomes "tap 320.000000 480.000000" with its newline, so commands can be
  // joined by plain concatenation.
  return "tap " + std::to_string(item["x"].get<double>()) + " " + std::to_string(item["y"].get<double>()) + "\n";
}

// 0.6 s outlasts the slide: the menu is still moving after 0.25 s and the popup is up by 0.55 s,
// as SettingsButtonSlidesTheMenuAwayFirst checks.
std::string openSettings = "press titlebar09_1.png\nwait 0.6\n";

class OptionSceneTest : public testing::Test {
 protected:
  // The settings are stored before any open(), because the popup fills its name box and switches
  // from the stored values.
  explicit OptionSceneTest(const std::string& language = "en") : stage_(language) {
    stage_.settings({{"ownerNo", 12345}, {"owner", "Old Name"}, {"isSound", true}, {"isPush", true}});
    requestedScenes().clear();
  }
  void openSettingsPopup() {
    stage_.open();
    ASSERT_EQ(stage_.script(openSettings), "");
    ASSERT_FALSE(inScreen(stage_.dump(), Tag::kNameBoxTag).is_null());
  }
  // Each press looks the button up in a new dump, so the tap follows the current layout. The
  // result is that of script(): empty when all commands ran.
  std::string pressSwitch(int menuTag) {
    return stage_.script(tapButton(inScreen(stage_.dump(), menuTag)) + "wait 0.1\n");
  }
  // The type command takes the rest of its line, so a name may hold spaces. An empty name types
  // nothing and leaves the box as it is. The 0.5 s gives the request time to go out and its answer
  // time to be handled.
  std::string sendName(const std::string& name) {
    std::string commands = name.empty() ? "" : "type " + name + "\n";
    return stage_.script(commands + tapButton(inScreen(stage_.dump(), Tag::kNameMenuTag)) + "wait 0.5\n");
  }
  // Searches the whole dump, not just the settings screen, and gives a null json when no error
  // popup is up.
  json errorPopup() const { return findTagged(stage_.dump(), ErrPop::kTag); }

  OptionStage stage_;
};

// --- Main menu and web pages -------------------------------------------------

TEST_F(OptionSceneTest, WebPagesOpenAtOnceUnderTheServerAddressAndTheMenuStays) {
  stage_.open();
  ASSERT_EQ(stage_.script("press titlebar14_1.png\nwait 0.1\npress titlebar12_1.png\nwait 0.1\n"), "");
  EXPECT_FALSE(Settings::get(SettingsKeys::isNewClick2));
  // Waits as long as the tests give the settings button to slide the menu away, so finding the
  // menu afterwards shows that this button starts no such slide.
  ASSERT_EQ(stage_.script("press titlebar13_1.png\nwait 0.6\n"), "");
  std::vector<std::string> opened;
  for (const auto& box : stage_.events("messagebox"))
    opened.push_back(box["title"].get<std::string>() + " " + box["text"].get<std::string>());
  // The parentheses keep the commas inside the braces from splitting the macro's arguments. The
  // l=en part follows the stage's language.
  EXPECT_EQ(opened, (std::vector<std::string>{"notice_url http://game.test/hog/pig/credit.php?l=en",
                                              "notice_url http://game.test/hog/pig/rule.php?l=en",
                                              "notice_url http://game.test/hog/pig/support.php?l=en"}));
  EXPECT_TRUE(Settings::get(SettingsKeys::isNewClick2));
  const json menu = findTagged(stage_.dump(), OptionLayer::kMainMenuTag);
  ASSERT_FALSE(menu.is_null());
  EXPECT_EQ(menu["children"].size(), 6u);
  EXPECT_EQ(stage_.sounds(), (std::vector<std::string>{"click2.mp3", "click2.mp3", "click2.mp3"}));
}

TEST_F(OptionSceneTest, SettingsButtonSlidesTheMenuAwayFirst) {
  stage_.open();
  const double startX = findTagged(stage_.dump(), OptionLayer::kMainMenuTag)["x"];
  // Samples the slide midway: the menu still exists, has moved to a larger x and is already faded
  // out, and the settings screen is not there yet.
  ASSERT_EQ(stage_.script("press titlebar09_1.png\nwait 0.25\n"), "");
  const json halfway = findTagged(stage_.dump(), OptionLayer::kMainMenuTag);
  ASSERT_FALSE(halfway.is_null());
  EXPECT_GT(halfway["x"].get<double>(), startX);
  EXPECT_EQ(halfway["opacity"], 0);  // the fade takes only 0.1 s
  EXPECT_TRUE(screen(stage_.dump()).is_null());
  ASSERT_EQ(stage_.script("wait 0.3\n"), "");
  EXPECT_TRUE(findTagged(stage_.dump(), OptionLayer::kMainMenuTag).is_null());
  EXPECT_FALSE(inScreen(stage_.dump(), Tag::kNameBoxTag).is_null());
}

TEST_F(OptionSceneTest, CloseButtonRebuildsTheScene) {
  openSettingsPopup();
  ASSERT_EQ(stage_.script(tapButton(inScreen(stage_.dump(), Tag::kCloseMenuTag)) + "wait 0.1\n"), "");
  EXPECT_EQ(requestedScenes(), std::vector<SceneKind>{SceneKind::Option});
  EXPECT_EQ(stage_.sounds().back(), "button14.mp3");
  // The menu was removed when the settings opened, so finding it again shows that the rebuilt
  // scene is running.
  EXPECT_FALSE(findTagged(stage_.dump(), OptionLayer::kMainMenuTag).is_null());
}

// --- Settings popup ----------------------------------------------------------

TEST_F(OptionSceneTest, PopupShowsTheStoredOwnerTheIdAndBothSwitchesOn) {
  openSettingsPopup();
  const json dump = stage_.dump();
  const json box = inScreen(dump, Tag::kNameBoxTag);
  EXPECT_EQ(box["placeholder"], "Old Name");
  EXPECT_EQ(box["text"], "Old Name");
  EXPECT_EQ(inScreen(dump, Tag::kIdTag)["text"], "ID：5f5b0c7");
  EXPECT_EQ(pictureOf(inScreen(dump, Tag::kSoundIconTag)), "speaker01.png");
  EXPECT_EQ(pictureOf(inScreen(dump, Tag::kPushIconTag)), "tsuchi01.png");
  EXPECT_EQ(pictureOf(inScreen(dump, Tag::kSoundMenuTag)["children"][0]), "popup_button_on.png");
  EXPECT_EQ(inScreen(dump, Tag::kNicknameTag)["text"], "Nickname");
  EXPECT_EQ(inScreen(dump, Tag::kPushLabelTag)["text"], "PushNotification");
  EXPECT_EQ(pictureOf(inScreen(dump, Tag::kNameMenuTag)["children"][0]), "popup_button_ok.png");
  EXPECT_FALSE(stage_.scene()->hearsTouches());
}

TEST_F(OptionSceneTest, SoundOffClicksOnceIsStoredAndSilencesTheScene) {
  openSettingsPopup();
  ASSERT_EQ(pressSwitch(Tag::kSoundMenuTag), "");
  EXPECT_FALSE(Settings::get(SettingsKeys::isSound));
  EXPECT_FALSE(stage_.scene()->soundOn());
  const json off = stage_.dump();
  EXPECT_EQ(pictureOf(inScreen(off, Tag::kSoundIconTag)), "speaker02.png");
  EXPECT_EQ(pictureOf(inScreen(off, Tag::kSoundMenuTag)["children"][0]), "popup_button_off_.png");
  const auto clicksBefore = stage_.sounds().size();
  // Turning it on again plays nothing: the press happened while sound was off.
  ASSERT_EQ(pressSwitch(Tag::kSoundMenuTag), "");
  EXPECT_EQ(stage_.sounds().size(), clicksBefore);
  EXPECT_TRUE(Settings::get(SettingsKeys::isSound));
  // The flag has gone on, off, on and is now off again, which the silent checks below need.
  ASSERT_EQ(pressSwitch(Tag::kSoundMenuTag), "");
  // With sound off, closing and the menu bar stay silent too.
  const auto silentFrom = stage_.sounds().size();
  ASSERT_EQ(stage_.script(tapButton(inScreen(stage_.dump(), Tag::kCloseMenuTag)) + "wait 0.1\n"), "");
  ASSERT_EQ(stage_.script("press menu_2_1.png\nwait 0.1\n"), "");
  EXPECT_EQ(stage_.sounds().size(), silentFrom);
}

TEST_F(OptionSceneTest, PushOffIsStoredAndTaggedForTheKit) {
  openSettingsPopup();
  ASSERT_EQ(pressSwitch(Tag::kPushMenuTag), "");
  EXPECT_FALSE(Settings::get(SettingsKeys::isPush));
  EXPECT_EQ(pictureOf(inScreen(stage_.dump(), Tag::kPushIconTag)), "tsuchi02.png");
  ASSERT_EQ(pressSwitch(Tag::kPushMenuTag), "");
  EXPECT_TRUE(Settings::get(SettingsKeys::isPush));
  std::vector<std::string> tags;
  for (const auto& call : stage_.events("push")) {
    if (call["call"] == "tag") tags.push_back(call["name"].get<std::string>() + "=" + call["value"].get<std::string>());
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"PushNotification=OFF", "PushNotification=ON"}));
  // The sound flag was not touched by the push switch.
  EXPECT_TRUE(Settings::get(SettingsKeys::isSound));
}

// --- Name change -------------------------------------------------------------

TEST_F(OptionSceneTest, AcceptedNameIsStoredSentWithTheTokenAndShownAgain) {
  // Must come before the press: until then the stage's table has no answer for this path.
  stage_.answer(kNamePath, 200, "1");
  openSettingsPopup();
  ASSERT_EQ(sendName("New Pig"), "");
  const auto http = stage_.events("http");
  ASSERT_EQ(http.size(), 1u);
  EXPECT_EQ(http[0]["path"], std::string(OptionStage::kServerPath) + kNamePath);
  EXPECT_EQ(http[0]["tag"], "name change");
  // The logged body must not hold the token, while the body really sent, checked next, ends with
  // it. The space in the name travels as %20.
  EXPECT_EQ(http[0]["body"].get<std::string>().find(OptionStage::kToken), std::string::npos);
  EXPECT_EQ(stage_.sentBodies(),
            std::vector<std::string>{std::string("&ownerNo=12345&owner=New%20Pig&token=") + OptionStage::kToken});
  EXPECT_EQ(Settings::get(SettingsKeys::owner), "New Pig");
  const json dump = stage_.dump();
  EXPECT_EQ(inScreen(dump, Tag::kNameBoxTag)["text"], "New Pig");
  EXPECT_TRUE(findTagged(dump, HttpLoading::kTag).is_null());
  EXPECT_TRUE(errorPopup().is_null());
  EXPECT_FALSE(stage_.scene()->isBusy());
}

struct RefusedName {
  const char* language;
  const char* owner;  // stored, so the box starts with it
  const char* typed;  // "" types nothing
  const char* title;
};

// Has no stage of its own: the language comes with each case, so the test body builds the stage
// after reading its parameter.
class RefusedNameTest : public testing::TestWithParam<RefusedName> {};

TEST_P(RefusedNameTest, ShowsItsPopupSendsNothingAndTheButtonWorksAgain) {
  const RefusedName& c = GetParam();
  OptionStage stage(c.language);
  requestedScenes().clear();
  stage.settings({{"ownerNo", 1}, {"owner", c.owner}, {"isSound", true}});
  // The server would accept the name, so the popup can only come from the scene's own check before
  // sending.
  stage.answer(kNamePath, 200, "1");
  stage.open();
  ASSERT_EQ(stage.script(openSettings), "");
  // *c.typed is the first character; for "" it is the terminator, so no type line is added and the
  // box keeps the stored owner.
  const std::string typed = *c.typed ? std::string("type ") + c.typed + "\n" : "";
  ASSERT_EQ(stage.script(typed + tapButton(inScreen(stage.dump(), Tag::kNameMenuTag)) + "wait 0.2\n"), "");
  const json popup = findTagged(stage.dump(), ErrPop::kTag);
  ASSERT_FALSE(popup.is_null()) << c.typed;
  EXPECT_EQ(findTagged(popup, ErrPop::kTitleTag)["text"], c.title);
  EXPECT_TRUE(stage.events("http").empty());
  EXPECT_EQ(Settings::get(SettingsKeys::owner), c.owner);
  // OK closes only the popup; the settings stay open and the name button works again.
  const json ok = findTagged(popup, ErrPop::kMenuTag);
  ASSERT_EQ(stage.script(tapButton(ok) + "wait 0.1\n"), "");
  const json after = stage.dump();
  EXPECT_TRUE(findTagged(after, ErrPop::kTag).is_null());
  EXPECT_TRUE(inScreen(after, Tag::kNameMenuTag)["enabled"].get<bool>());
  EXPECT_FALSE(stage.scene()->hearsTouches());
  EXPECT_TRUE(requestedScenes().empty());
}

// Covers an empty box, refused characters (& and the yen sign) and a name that is too long: the
// last one has 11 characters, one more than the 10 that OptionJapaneseNameTest sends.
INSTANTIATE_TEST_SUITE_P(Names, RefusedNameTest,
                         testing::Values(RefusedName{"en", "", "", "Nickname not entered"},
                                         RefusedName{"ja", "", "", "オーナー名が未入力"},
                                         RefusedName{"en", "", "A&B", "Nickname Error"},
                                         RefusedName{"ja", "", "100\u00a5", "オーナー名エラー"},
                                         RefusedName{"ja", "", "ぶたぶたぶたぶたぶたぶ", "オーナー名が長すぎます"}));

TEST(OptionJapaneseNameTest, TenCharactersAreSentWithTheSettingButton) {
  OptionStage stage("ja");
  stage.settings({{"ownerNo", 1}, {"owner", "豚"}, {"isSound", false}});
  stage.answer(kNamePath, 200, "ok");
  stage.open();
  ASSERT_EQ(stage.script(openSettings), "");
  const json button = inScreen(stage.dump(), Tag::kNameMenuTag);
  EXPECT_EQ(pictureOf(button["children"][0]), "popup_button_setting.png");
  EXPECT_EQ(inScreen(stage.dump(), Tag::kIdTag)["text"], "ID：5f5e0ff");
  ASSERT_EQ(stage.script("type ぶたぶたぶたぶたぶた\n" + tapButton(button) + "wait 0.5\n"), "");
  ASSERT_EQ(stage.sentBodies().size(), 1u);
  EXPECT_EQ(Settings::get(SettingsKeys::owner), "ぶたぶたぶたぶたぶた");
  EXPECT_TRUE(findTagged(stage.dump(), ErrPop::kTag).is_null());
  EXPECT_TRUE(stage.sounds().empty());
}

struct FailedAnswer {
  const char* what;
  long status;
  const char* body;
};

class FailedNameRequestTest : public testing::TestWithParam<FailedAnswer> {};

TEST_P(FailedNameRequestTest, ShowsTheConnectionTextsAndOkBringsTheSettingsBack) {
  const FailedAnswer& c = GetParam();
  OptionStage stage("en");
  stage.settings({{"ownerNo", 12345}, {"owner", "Old Name"}, {"isSound", true}});
  requestedScenes().clear();
  stage.answer(kNamePath, c.status, c.body);
  stage.open();
  ASSERT_EQ(stage.script(openSettings), "");
  ASSERT_EQ(stage.script("type Kept Name\n" + tapButton(inScreen(stage.dump(), Tag::kNameMenuTag)) + "wait 0.5\n"), "");
  // Also 1 without a connection, because the stage records the body before it builds the failed
  // result.
  EXPECT_EQ(stage.sentBodies().size(), 1u) << c.what;
  const json popup = findTagged(stage.dump(), ErrPop::kTag);
  ASSERT_FALSE(popup.is_null()) << c.what;
  EXPECT_EQ(findTagged(popup, ErrPop::kTitleTag)["text"], "Server Timeout") << c.what;
  EXPECT_EQ(findTagged(popup, ErrPop::kMessageTag)["text"], "Try again at a place\nof better reception") << c.what;
  EXPECT_TRUE(findTagged(stage.dump(), HttpLoading::kTag).is_null());
  // The name stays stored although the server never took it.
  EXPECT_EQ(Settings::get(SettingsKeys::owner), "Kept Name");
  ASSERT_EQ(stage.script(tapButton(findTagged(popup, ErrPop::kMenuTag)) + "wait 0.1\n"), "");
  EXPECT_TRUE(findTagged(stage.dump(), ErrPop::kTag).is_null());
  EXPECT_TRUE(requestedScenes().empty()) << c.what;
  ASSERT_NE(stage.scene(), nullptr);
  EXPECT_FALSE(stage.scene()->isBusy());
  // Not an empty scene: the settings popup is back with the stored name, ready for a retry.
  const json dump = stage.dump();
  EXPECT_EQ(inScreen(dump, Tag::kNameBoxTag)["text"], "Kept Name") << c.what;
  EXPECT_TRUE(inScreen(dump, Tag::kNameMenuTag)["enabled"].get<bool>());
  EXPECT_FALSE(stage.scene()->hearsTouches());
  // Nothing is typed this time: the box already holds Kept Name, and the press must send a second
  // request.
  ASSERT_EQ(stage.script(tapButton(inScreen(dump, Tag::kNameMenuTag)) + "wait 0.5\n"), "");
  EXPECT_EQ(stage.sentBodies().size(), 2u) << c.what;
}

// All three cases must end in the same popup texts. The last one has status 200, so the scene has
// to look at the body too.
INSTANTIATE_TEST_SUITE_P(Answers, FailedNameRequestTest,
                         testing::Values(FailedAnswer{"no connection", -1, ""},
                                         FailedAnswer{"server error", 500, "error"},
                                         FailedAnswer{"maintenance", 200, "-9999"}));

TEST_F(OptionSceneTest, BackKeyWaitsWhileTheNameIsOnItsWay) {
  stage_.answer(kNamePath, 200, "1");
  openSettingsPopup();
  // The request leaves 0.01 s after the press; the key comes in between.
  ASSERT_EQ(stage_.script("type Quick\n" + tapButton(inScreen(stage_.dump(), Tag::kNameMenuTag)) + "back\n"), "");
  // The script had no wait after the tap, so the request is still pending when the state is read.
  EXPECT_TRUE(stage_.scene()->isBusy());
  EXPECT_FALSE(findTagged(stage_.dump(), HttpLoading::kTag).is_null());
  EXPECT_TRUE(findTagged(stage_.dump(), ExitConfirmPop::kTag).is_null());
  // Once the answer is in, the key works again; the quit question is looked for after two presses.
  ASSERT_EQ(stage_.script("wait 0.5\nback\nback\n"), "");
  EXPECT_FALSE(stage_.scene()->isBusy());
  EXPECT_FALSE(findTagged(stage_.dump(), ExitConfirmPop::kTag).is_null());
}

}  // namespace

namespace {

struct Box {
  double x, y, w, h;
  // Strict comparisons let parts touch: x from 0 to 10 and x from 10 to 20 fail on 10 < 10, so
  // they do not overlap.
  bool overlaps(const Box& o) const { return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h; }
  // Inclusive, so a part that reaches exactly to the frame's edge still counts as inside.
  bool inside(const Box& o) const { return x >= o.x && y >= o.y && x + w <= o.x + o.w && y + h <= o.y + o.h; }
};

// The node must be an object: value() throws on a null json, so check for missing parts before
// calling this.
Box boxOf(const nlohmann::json& node) {
  // A menu's own box is its origin; its one button is what shows.
  const nlohmann::json& shown = node.value("kind", "") == "menu" ? node["children"].at(0) : node;
  const auto& b = shown["box"];
  return {b["x"], b["y"], b["width"], b["height"]};
}

class PopupLayoutTest : public testing::TestWithParam<const char*> {};

TEST_P(PopupLayoutTest, PartsOfTheSettingsPopupStayApartAndInsideTheFrame) {
  OptionStage stage(GetParam());
  stage.settings({{"ownerNo", 1}, {"owner", "ABCDEFGHIJKLMNOPQRST"}, {"isSound", false}, {"isPush", false}});
  stage.open();
  ASSERT_EQ(stage.script("press titlebar09_1.png\nwait 0.6\n"), "");
  const nlohmann::json popup = findTagged(stage.dump(), OptionLayer::kScreenTag);
  const Box frame = boxOf(findTagged(popup, OptionLayer::kFrameTag));
  std::vector<std::pair<int, Box>> parts;
  // Relies on the tags from kNicknameTag to kPushMenuTag being consecutive values. A tag added in
  // this range is checked too, and a value in it that no node carries fails the null check.
  for (int tag = OptionLayer::kNicknameTag; tag <= OptionLayer::kPushMenuTag; ++tag) {
    if (tag == OptionLayer::kLineTag) continue;
    const nlohmann::json node = findTagged(popup, tag);
    ASSERT_FALSE(node.is_null()) << tag;
    parts.emplace_back(tag, boxOf(node));
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    EXPECT_TRUE(parts[i].second.inside(frame)) << parts[i].first;
    // Starts at i + 1 so each pair is compared once, which is enough because overlaps() is
    // symmetric. Three parts give 0-1, 0-2 and 1-2.
    for (size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_FALSE(parts[i].second.overlaps(parts[j].second)) << parts[i].first << " and " << parts[j].first;
  }
}

INSTANTIATE_TEST_SUITE_P(Languages, PopupLayoutTest, testing::Values("en", "ja"));

}  // namespace
