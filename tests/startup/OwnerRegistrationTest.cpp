/*
 * Checks a first registration in the order the player goes through it: the typed name is judged,
 * the request body is composed, and the server's answer is taken in. The name and body tests are
 * plain calls, while the answer tests run on StartupFixture and look at what reached the settings,
 * the token file and the log. An answer either registers the owner completely or stores nothing
 * and yields a popup or the no-connection outcome. The cases for names and for failed answers are
 * tables, so a new one needs only a new row.
 */
#include <string>

#include "StartupFixture.h"
#include "engine/app/Application.h"
#include "engine/storage/SettingsStore.h"
#include "server/OwnerRegistration.h"
#include "server/OwnerToken.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

using Check = OwnerRegistration::NameCheck;
using Kind = OwnerRegistration::Outcome::Kind;
constexpr int kJa = Util::kLanguageJapanese;
constexpr int kEn = eng::kLanguageEnglish;

// Repeats whole pieces, so a character of several bytes is never split: ten times "ぶ" is 30 bytes
// of UTF-8 but must count as 10 characters.
std::string repeat(const std::string& piece, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// One typed name and the verdict expected for it.
struct NameCase {
  const char* name;
  std::string typed;
  // Picks the length limit, 10 characters when true and 20 when false, whatever script the name is
  // written in.
  bool japanese;
  Check expected;
};

class NameChecks : public ::testing::TestWithParam<NameCase> {};

TEST_P(NameChecks, RefusedNamesNeverReachTheServer) {
  EXPECT_EQ(OwnerRegistration::check(GetParam().typed, GetParam().japanese), GetParam().expected);
}

// The length cases sit on both sides of each limit: 10 and 11 in Japanese, 20 and 21 in English. A
// leading byte order mark is not counted, so mark plus ten characters passes. Forbidden covers
// punctuation, control characters, broken UTF-8 and marks that change text direction or break
// lines, while the joiner inside an emoji, accents, the yen sign and a blank pass. The yen literal
// is in two pieces because the digits of "100" would otherwise be read as part of the hex escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameChecks,
    ::testing::Values(
        NameCase{"Empty", "", true, Check::Empty}, NameCase{"TenJapanese", repeat("ぶ", 10), true, Check::Ok},
        NameCase{"ElevenJapanese", repeat("ぶ", 11), true, Check::TooLong},
        NameCase{"MarkNotCounted", "\xEF\xBB\xBF" + repeat("ぶ", 10), true, Check::Ok},
        NameCase{"TwentyEnglish", repeat("a", 20), false, Check::Ok},
        NameCase{"TwentyOneEnglish", repeat("a", 21), false, Check::TooLong},
        NameCase{"ElevenLatinInJapanese", repeat("a", 11), true, Check::TooLong},
        NameCase{"Comma", "Ta,ro", false, Check::Forbidden}, NameCase{"Ampersand", "Ta&ro", true, Check::Forbidden},
        NameCase{"Quote", "Ta\"ro", false, Check::Forbidden}, NameCase{"Percent", "100%", false, Check::Forbidden},
        NameCase{"Semicolon", "a;b", false, Check::Forbidden}, NameCase{"Colon", "a:b", false, Check::Forbidden},
        NameCase{"Apostrophe", "a'b", false, Check::Forbidden}, NameCase{"Question", "a?", false, Check::Forbidden},
        NameCase{"Exclamation", "a!", false, Check::Forbidden}, NameCase{"Tab", "Ta\tro", false, Check::Forbidden},
        NameCase{"StartOfHeading", "Ta\x01ro", false, Check::Forbidden},
        NameCase{"Delete", "Taro\x7F", false, Check::Forbidden},
        NameCase{"NextLine", "Ta\xC2\x85ro", false, Check::Forbidden},
        NameCase{"StrayByte", "Ta\xFFro", false, Check::Forbidden},
        NameCase{"CutOffSequence", "Taro\xE3\x81", true, Check::Forbidden},
        NameCase{"Overlong", "\xC0\xAF", false, Check::Forbidden},
        NameCase{"Surrogate", "\xED\xB0\x80", false, Check::Forbidden},
        NameCase{"Override", "Ta\u202Ero", false, Check::Forbidden},
        NameCase{"Embedding", "Ta\u202Aro", false, Check::Forbidden},
        NameCase{"Isolate", "Ta\u2066ro", false, Check::Forbidden},
        NameCase{"LineSeparator", "Ta\u2028ro", false, Check::Forbidden},
        NameCase{"ParagraphSeparator", "Ta\u2029ro", false, Check::Forbidden},
        NameCase{"JoinedEmoji", "\U0001F468\u200D\U0001F469\u200D\U0001F467", false, Check::Ok},
        NameCase{"Accents", "Caf\u00E9 L\u00F6we", false, Check::Ok},
        NameCase{"Yen",
                 "\xC2\xA5"
                 "100",
                 true, Check::Ok},
        NameCase{"Blank", "Big Pig", false, Check::Ok}),
    [](const auto& info) { return std::string(info.param.name); });

// The numbers in these texts, 10 and 20, have to agree with the limits that check applies.
TEST(NameRefusal, TextsInBothLanguages) {
  EXPECT_EQ(OwnerRegistration::refusal(Check::TooLong, true), "オーナー名は１０文字までだぞ");
  EXPECT_EQ(OwnerRegistration::refusal(Check::TooLong, false), "Your name is limited to 20 letters");
  EXPECT_EQ(OwnerRegistration::refusal(Check::Empty, true), "オーナー名を入力してくれ");
  EXPECT_EQ(OwnerRegistration::refusal(Check::Forbidden, false), "Don’t use weird marks in your name");
  EXPECT_EQ(OwnerRegistration::noConnectionText(true), "電波の良い場所に移動してくれ");
}

// The body is handed the token "never" and must not send it, as a new player has none yet. The
// name goes out as percent-encoded UTF-8, with the blank as %20 and not as a plus sign.
TEST(RegistrationBody, NameEncodedFriendZeroNoToken) {
  EXPECT_EQ(OwnerRegistration::body("dev-1", "ぶた 1").text("never"),
            "&uuid=dev-1&owner=%E3%81%B6%E3%81%9F%201&friend=0");
}

class Registration : public StartupFixture {};

// The master data is written before the answer is received, because the tables are filled from it
// during registration. The answer "42,t0ken-abc" splits at the comma into owner number and token.
TEST_F(Registration, SuccessStoresTheOwnerAndFillsTheMasterTables) {
  writeMasterData();
  const auto outcome = OwnerRegistration::receive(ok("42,t0ken-abc"), "ぶたのすけ", kJa);
  EXPECT_EQ(outcome.kind, Kind::Registered);
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 42);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 3000);
  EXPECT_EQ(Settings::get(SettingsKeys::owner), "ぶたのすけ");
  EXPECT_EQ(Settings::get(SettingsKeys::login_count), 1);
  EXPECT_EQ(Settings::get(SettingsKeys::login_time), "2026-05-10 12:00:00");
  EXPECT_TRUE(Settings::get(SettingsKeys::isSound));
  EXPECT_TRUE(Settings::get(SettingsKeys::isPush));
  EXPECT_EQ(OwnerToken::load(), "t0ken-abc");
  EXPECT_EQ(Util::getAboutAllData().size(), 1u);
  EXPECT_EQ(Util::getAboutAllData().front().name, "しろぶた");
  EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
  // On disk, not only in memory; and the secret stays out of the settings and the log.
  eng::SettingsStore::shared().open(data_);
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 42);
  // Searches for the start of the token only, so a shortened token would be found as well.
  EXPECT_EQ(eng::SettingsStore::shared().values().dump().find("t0ken"), std::string::npos);
  EXPECT_NE(logText().find("owner_no:42"), std::string::npos);
  EXPECT_EQ(logText().find("t0ken"), std::string::npos);
}

TEST_F(Registration, ServerWithoutTokenStillRegisters) {
  EXPECT_EQ(OwnerRegistration::receive(ok("7"), "Taro", kEn).kind, Kind::Registered);
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 7);
  EXPECT_EQ(OwnerToken::load(), "");
}

// An answer the server or the network may give, with the outcome it must lead to.
struct FailedCase {
  const char* name;
  ServerAnswer answer;
  Kind kind;
  // The popup's number, or 0 when the outcome is not a popup.
  int popup;
};

class RegistrationFailure : public StartupFixture, public ::testing::WithParamInterface<FailedCase> {};

// The whole settings store must be empty, not just the owner number, so receive has to judge the
// answer before it writes its first value.
TEST_P(RegistrationFailure, StoresNothing) {
  const auto outcome = OwnerRegistration::receive(GetParam().answer, "Taro", kEn);
  EXPECT_EQ(outcome.kind, GetParam().kind);
  EXPECT_EQ(outcome.popup, GetParam().popup);
  EXPECT_TRUE(eng::SettingsStore::shared().values().empty());
  EXPECT_EQ(OwnerToken::load(), "");
}

// A failed request without a status is no connection; one with status 500 is popup 98. Status 200
// is not enough by itself: "-9999" means maintenance and gives 99, and a body without a usable
// owner number gives 98, which includes "0,tok" since 0 is no valid owner.
INSTANTIATE_TEST_SUITE_P(
    Cases, RegistrationFailure,
    ::testing::Values(FailedCase{"NoConnection", ServerAnswer::classify(false, -1, ""), Kind::NoConnection, 0},
                      FailedCase{"HttpError", ServerAnswer::classify(false, 500, ""), Kind::Popup, 98},
                      FailedCase{"Maintenance", ServerAnswer::classify(true, 200, "-9999"), Kind::Popup, 99},
                      FailedCase{"NoNumber", ServerAnswer::classify(true, 200, "error,x"), Kind::Popup, 98},
                      FailedCase{"Empty", ServerAnswer::classify(true, 200, ""), Kind::Popup, 98},
                      FailedCase{"Zero", ServerAnswer::classify(true, 200, "0,tok"), Kind::Popup, 98}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
