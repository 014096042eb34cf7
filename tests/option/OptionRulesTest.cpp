/*
 * Checks the option screen's rules without drawing it: the name check, the ID line, which popup a
 * server answer leads to, the stored switches, the web pages and the name request. The first
 * groups call plain functions with tables of cases. The last group works on a settings store on
 * disk and opens it again after a change, so that a value is read as the next run would find it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StoreFixture.h"
#include "bridge/GrowthPush.h"
#include "engine/app/Application.h"
#include "engine/app/LaunchOptions.h"
#include "engine/storage/SettingsStore.h"
#include "option/OptionErrors.h"
#include "option/OptionNameRule.h"
#include "option/OptionSwitches.h"
#include "option/OptionTexts.h"
#include "option/OwnerNameChange.h"
#include "option/WebPage.h"
#include "server/OwnerToken.h"
#include "store/SettingsKeys.h"

namespace {

// Repeats whole pieces, so repeat("豚", 10) is ten characters but 30 bytes. Zero times gives an
// empty string.
std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// --- Name check --------------------------------------------------------------

struct NameCase {
  const char* what;
  std::string name;
  // Chooses the length limit, 10 characters when true and 20 when false. It does not depend on the
  // letters in the name.
  bool japanese;
  // 0 accepts the name, 2 means empty, 3 too long and 4 a forbidden character.
  int code;
};

class NameCheckTest : public testing::TestWithParam<NameCase> {};

TEST_P(NameCheckTest, GivesTheCodeOfTheFirstRuleBroken) {
  const NameCase& c = GetParam();
  EXPECT_EQ(OptionNameRule::errorCode(c.name, c.japanese), c.code) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameCheckTest,
    testing::Values(NameCase{"empty", "", true, 2}, NameCase{"empty English", "", false, 2},
                    NameCase{"ten Japanese characters", repeat("豚", 10), true, 0},
                    NameCase{"eleven Japanese characters", repeat("豚", 11), true, 3},
                    NameCase{"twenty letters in English", repeat("a", 20), false, 0},
                    NameCase{"eleven letters in Japanese", repeat("a", 11), true, 3},
                    NameCase{"twenty-one letters", repeat("a", 21), false, 3},
                    // Counted in characters, not bytes: 20 kana are 60 bytes.
                    NameCase{"twenty kana in English", repeat("ぶ", 20), false, 0},
                    NameCase{"ampersand", "A&B", false, 4}, NameCase{"percent", "50%", true, 4},
                    NameCase{"semicolon", "a;b", true, 4}, NameCase{"colon", "a:b", true, 4},
                    NameCase{"apostrophe", "Bo'b", false, 4}, NameCase{"quote", "\"x\"", false, 4},
                    NameCase{"question mark", "who?", false, 4}, NameCase{"exclamation", "hi!", false, 4},
                    NameCase{"comma", "a,b", false, 4},
                    // What the server refuses is refused here, before the name is stored.
                    NameCase{"tab", "a\tb", false, 4}, NameCase{"control character", "a\x01", true, 4},
                    NameCase{"delete", "a\x7F", false, 4}, NameCase{"not UTF-8", "a\xFF", false, 4},
                    NameCase{"override", "a\u202Eb", false, 4}, NameCase{"paragraph separator", "a\u2029", true, 4},
                    // Only here: the registration lets the yen sign through.
                    NameCase{"yen sign", "100\u00a5", true, 4}, NameCase{"yen sign in English", "\u00a5", false, 4},
                    // Too long wins over a forbidden character.
                    NameCase{"long and forbidden", repeat("a", 11) + "&", true, 3},
                    NameCase{"a blank is fine", "Pig Farm", false, 0}));

// --- ID line -----------------------------------------------------------------

TEST(OwnerIdTest, ShowsTheHexadecimalDistanceFromOneHundredMillion) {
  // One hundred million is 5f5e100 in hexadecimal. Owner 12345 is 3039, and the difference is
  // 5f5b0c7. The digits are lower case.
  EXPECT_EQ(OptionTexts::ownerId(1), "ID：5f5e0ff");
  EXPECT_EQ(OptionTexts::ownerId(12345), "ID：5f5b0c7");
  EXPECT_EQ(OptionTexts::ownerId(0), "ID：5f5e100");
}

// --- Errors ------------------------------------------------------------------

struct AnswerCase {
  const char* what;
  bool succeeded;
  long status;
  std::string bytes;
  // 98 stands for a failed request, 99 for maintenance, and 0 for no popup.
  int popup;
};

class AnswerPopupTest : public testing::TestWithParam<AnswerCase> {};

TEST_P(AnswerPopupTest, FailuresShowTheConnectionTextsNeverANameText) {
  const AnswerCase& c = GetParam();
  // Goes through the same two steps for each case: the raw result is classified first, then the
  // popup is chosen from the class alone.
  const ServerAnswer answer = ServerAnswer::classify(c.succeeded, c.status, c.bytes);
  const int code = OwnerNameChange::popupFor(answer);
  EXPECT_EQ(code, c.popup) << c.what;
  // Code 0 shows nothing, so there are no texts to look up.
  if (code == 0) return;
  const ErrPopText& shown = OptionErrors::table().texts(code, false);
  EXPECT_EQ(shown.title, "Server Timeout") << c.what;
  EXPECT_EQ(shown.message, "Try again at a place\nof better reception") << c.what;
  EXPECT_EQ(OptionErrors::table().texts(code, true).title, "通信に失敗しました") << c.what;
  // A failed name request must keep the player on the option screen.
  EXPECT_FALSE(OptionErrors::leavesForFarm(code)) << c.what;
}

// A maintenance answer arrives as a success with status 200 and is known by its body, also behind
// a UTF-8 byte order mark. Any other body, even an empty one, raises no popup.
INSTANTIATE_TEST_SUITE_P(
    Answers, AnswerPopupTest,
    testing::Values(AnswerCase{"no connection", false, -1, "", 98}, AnswerCase{"server error", false, 500, "oops", 98},
                    AnswerCase{"not found", false, 404, "", 98}, AnswerCase{"maintenance", true, 200, "-9999", 99},
                    AnswerCase{"maintenance after a mark", true, 200, "\xEF\xBB\xBF-9999", 99},
                    AnswerCase{"anything else", true, 200, "1", 0}, AnswerCase{"an empty answer", true, 200, "", 0}));

TEST(OptionErrorsTest, NameCodesHaveTheirOwnTextsAndOnlyCodeOneLeaves) {
  const ErrPopTable& table = OptionErrors::table();
  EXPECT_EQ(table.texts(2, false).title, "Nickname not entered");
  EXPECT_EQ(table.texts(2, true).title, "オーナー名が未入力");
  EXPECT_EQ(table.texts(2, true).message, "10文字以内で設定ください");
  EXPECT_EQ(table.texts(3, false).title, "Nickname is too long");
  EXPECT_EQ(table.texts(3, false).message, "Please limit it to 20 letters");
  EXPECT_EQ(table.texts(4, false).title, "Nickname Error");
  EXPECT_EQ(table.texts(4, false).message, "Please avoid punctuation marks");
  for (const int code : {3, 4}) EXPECT_FALSE(table.texts(code, true).title.empty()) << code;
  // Code 1 has the same title as the connection errors but leads to the farm. Callers therefore
  // have to ask leavesForFarm() and cannot go by the text.
  EXPECT_EQ(table.texts(1, false).title, "Server Timeout");
  EXPECT_TRUE(OptionErrors::leavesForFarm(1));
  for (const int code : {2, 3, 4, 98, 99}) EXPECT_FALSE(OptionErrors::leavesForFarm(code)) << code;
}

// --- Stored settings, the push kit, the pages, the name request -----------

class OptionStoreTest : public StoreFixture {
 protected:
  // The base class comes first, since the store is opened on the directory it holds. The launch
  // options are saved before a test can change them, and web pages end up in boxes_ as title and
  // address.
  void SetUp() override {
    StoreFixture::SetUp();
    eng::SettingsStore::shared().open(dir_);
    base_ = eng::LaunchOptions::current();
    eng::Application::shared().setMessageBoxHandler(
        [this](const std::string& title, const std::string& text) { boxes_.push_back(title + " " + text); });
  }
  // The options and the application are shared by the whole process. The handler holds a pointer
  // to this fixture, so it has to be removed before the fixture is destroyed.
  void TearDown() override {
    eng::LaunchOptions::setCurrent(base_);
    eng::Application::shared().setMessageBoxHandler({});
    StoreFixture::TearDown();
  }
  // Starts from the saved options, not the current ones, so a second call replaces the first
  // address and leaves the other options as they were.
  void useServer(const std::string& url) {
    eng::LaunchOptions options = base_;
    options.serverUrl = url;
    eng::LaunchOptions::setCurrent(options);
  }
  // What the next run reads from disk.
  void reopen() const { eng::SettingsStore::shared().open(dir_); }

  eng::LaunchOptions base_;
  std::vector<std::string> boxes_;
};

TEST_F(OptionStoreTest, SoundSwitchIsStoredOnDiskEachWay) {
  // Takes the present state and returns the new one, storing it on the way.
  EXPECT_FALSE(OptionSwitches::flipSound(true));
  // Without opening the store again, the check could pass on a value that is only in memory.
  reopen();
  EXPECT_FALSE(Settings::get(SettingsKeys::isSound));
  Settings::set(SettingsKeys::isSound, false);
  EXPECT_TRUE(OptionSwitches::flipSound(false));
  reopen();
  EXPECT_TRUE(Settings::get(SettingsKeys::isSound));
}

TEST_F(OptionStoreTest, PushSwitchStoresTheFlagAndTagsTheKit) {
  EXPECT_FALSE(OptionSwitches::flipPush(true));
  reopen();
  EXPECT_FALSE(Settings::get(SettingsKeys::isPush));
  // The push kit is tagged with the words ON and OFF, while the setting stores a boolean. The two
  // must change together.
  EXPECT_EQ(GrowthPush::shared().tag("PushNotification"), "OFF");
  EXPECT_TRUE(OptionSwitches::flipPush(false));
  reopen();
  EXPECT_TRUE(Settings::get(SettingsKeys::isPush));
  EXPECT_EQ(GrowthPush::shared().tag("PushNotification"), "ON");
}

TEST_F(OptionStoreTest, PagesOpenUnderTheServersBaseUrl) {
  useServer("https://game.example/base");  // the slash is added
  EXPECT_TRUE(WebPage::open(WebPage::Page::Credit));
  EXPECT_TRUE(WebPage::open(WebPage::Page::Rule));
  // Has to stand between the calls: the credit and rule pages leave the flag alone, and only the
  // support page sets it.
  EXPECT_FALSE(Settings::get(SettingsKeys::isNewClick2));
  EXPECT_TRUE(WebPage::open(WebPage::Page::Support));
  EXPECT_EQ(boxes_, (std::vector<std::string>{"notice_url https://game.example/base/pig/credit.php?l=en",
                                              "notice_url https://game.example/base/pig/rule.php?l=en",
                                              "notice_url https://game.example/base/pig/support.php?l=en"}));
  reopen();
  EXPECT_TRUE(Settings::get(SettingsKeys::isNewClick2));
}

TEST_F(OptionStoreTest, WithoutAServerNoPageIsOpened) {
  useServer("");
  // An empty address makes open() return false and write to the log instead of opening a broken
  // link.
  EXPECT_FALSE(WebPage::open(WebPage::Page::Rule));
  EXPECT_TRUE(boxes_.empty());
  EXPECT_NE(logText().find("no server address"), std::string::npos);
}

TEST_F(OptionStoreTest, NameBodyNamesTheOwnerAndCarriesTheToken) {
  // The token is read from a file in the test's directory, so it must be stored before the body is
  // turned into text.
  ASSERT_TRUE(OwnerToken::storeIn(dir_, "secret-token"));
  const FormBody body = OwnerNameChange::body(12345, "Bob");
  EXPECT_TRUE(body.namesOwner());
  EXPECT_EQ(body.text(OwnerToken::loadFrom(dir_)), "&ownerNo=12345&owner=Bob&token=secret-token");
  // The text meant for logs must not contain the token, unlike the text that is sent.
  EXPECT_EQ(body.loggableText().find("secret-token"), std::string::npos);
}

TEST_F(OptionStoreTest, NameValuesCannotAddFields) {
  // A blank or a kana passes the name check; it travels encoded, so it stays one value.
  EXPECT_EQ(OwnerNameChange::body(7, "Pig Farm=1").text("t"), "&ownerNo=7&owner=Pig%20Farm%3D1&token=t");
  EXPECT_EQ(OwnerNameChange::body(7, "豚").text("t"), "&ownerNo=7&owner=%E8%B1%9A&token=t");
}

TEST_F(OptionStoreTest, StoredNameIsOnDiskBeforeAnyAnswer) {
  // No request is made here at all. The name is kept whatever becomes of the request, so a lost
  // connection does not lose it.
  OwnerNameChange::storeName("New Name");
  reopen();
  EXPECT_EQ(Settings::get(SettingsKeys::owner), "New Name");
}

}  // namespace
