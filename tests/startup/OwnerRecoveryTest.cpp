// The owner's key after its file was lost or damaged, or the server refused it: the
// same owner while a copy survives, a registration again (farm and points kept) when
// nothing does.
#include <filesystem>
#include <fstream>
#include <string>

#include "StartupFixture.h"
#include "engine/app/Application.h"
#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "server/OwnerRecovery.h"
#include "server/OwnerRegistration.h"
#include "server/OwnerToken.h"
#include "server/StartupChain.h"
#include "store/GameDb.h"
#include "store/OwnerCopy.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

using Outcome = OwnerRecovery::Outcome;
using Kind = OwnerRegistration::Outcome::Kind;
constexpr int kEn = eng::kLanguageEnglish;
// Must stay above kDamages: both are built at run time in the order they stand here, and that
// table encodes this key. The lengths matter too, because the damage cases cut the file at offsets
// counted from a 32-character token and the two digits of 42.
const OwnerKey kKey{42, "9f86d081884c7d659a2feaa0c55ad015"};

class OwnerKeyFixture : public StartupFixture {
 protected:
  // Each test starts from a healthy owner: settings, points, key file and copy all agree on owner
  // 42. The device identifier is written before anything asks for the check or the copy "for this
  // device", since the copy opens only under the identifier it was sealed with. The event rank of
  // 2 is there to be seen falling to 0 when the owner registers again.
  void SetUp() override {
    StartupFixture::SetUp();
    std::filesystem::create_directories(data_);
    std::ofstream(data_ + "/device_id") << "device-one\n";
    Settings::set(SettingsKeys::ownerNo, kKey.ownerNo);
    Settings::set(SettingsKeys::owner, "Taro");
    Settings::set(SettingsKeys::eventRank, 2);
    ASSERT_TRUE(TamperCheck::forThisDevice().storePoints(5120));
    ASSERT_TRUE(OwnerToken::store(kKey));
    ASSERT_TRUE(OwnerCopy::forThisDevice().store(kKey));
  }
  // Goes round OwnerToken::store, so the bytes land exactly as given with no check added. Binary
  // mode and truncation keep line ends and leftovers of the old file from changing the case.
  void writeFile(const std::string& bytes) const {
    std::ofstream(OwnerToken::path(), std::ios::binary | std::ios::trunc) << bytes;
  }
  // Removes the whole table, not just the row, so a later write of the copy has to work from a
  // database without it.
  static void dropCopy() { GameDb::write("DROP TABLE owner_copy", GameDb::noValues); }
  static std::string fileText() { return eng::FileUtils::readWholeFile(OwnerToken::path()).value_or(""); }
};

struct Damage {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores only.
  const char* name;
  std::string bytes;  // the file's new contents; "-" deletes it
};

// The encoded file is the token, a newline, the owner number, a newline, then the check. With a
// 32-character token and owner 42 the check therefore starts at 32 + 1 + 2 + 1 = 36. The cut at
// token size + 2 = 34 keeps the first newline and only the "4" of 42, which would read as another
// owner if the check were not looked at. The garbage case passes its length of 16 because it holds
// zero bytes; without it the string would end after 8.
const Damage kDamages[] = {
    {"Deleted", "-"},
    {"Emptied", ""},
    {"CutInsideTheToken", OwnerToken::encode(kKey).substr(0, 12)},
    {"CutInsideTheOwner", OwnerToken::encode(kKey).substr(0, kKey.token.size() + 2)},
    {"CutInsideTheCheck", OwnerToken::encode(kKey).substr(0, OwnerToken::encode(kKey).size() - 4)},
    {"Garbage", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
    {"OtherTokenSameCheck", "0000000000000000000000000000000\n42\n" + OwnerToken::encode(kKey).substr(36)},
};

class DamagedFile : public OwnerKeyFixture, public ::testing::WithParamInterface<Damage> {
 protected:
  // Called from the test body, after SetUp has stored the file and its copy, so that only the file
  // suffers.
  void damage() const {
    if (GetParam().bytes == "-")
      std::filesystem::remove(OwnerToken::path());
    else
      writeFile(GetParam().bytes);
  }
};

// The restored key must be in the result and also back in the file, which then reads as sound.
// Owner number and points stay as they were. The log may say that a restore took place but must
// not contain the token.
TEST_P(DamagedFile, IsRestoredFromTheCopyAsTheSameOwner) {
  damage();
  EXPECT_NE(OwnerToken::read().state, OwnerToken::State::Sound);
  const OwnerRecovery::Found found = OwnerRegistration::resume();
  EXPECT_EQ(found.outcome, Outcome::Restored);
  EXPECT_EQ(found.key, kKey);
  EXPECT_EQ(OwnerToken::read().state, OwnerToken::State::Sound);
  EXPECT_EQ(OwnerToken::read().key, kKey);
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 42);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 5120);
  EXPECT_NE(logText().find("owner token restored"), std::string::npos);
  EXPECT_EQ(logText().find(kKey.token), std::string::npos);
}

// Losing the key must not touch the settings: the farm and points have to be there still when the
// owner registers again.
TEST_P(DamagedFile, WithoutTheCopyIsLostAndLeavesTheFarmAlone) {
  dropCopy();
  damage();
  EXPECT_EQ(OwnerRegistration::resume().outcome, Outcome::Lost);
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 42);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 5120);
  EXPECT_NE(logText().find("owner token lost"), std::string::npos);
}

// Both tests above run for each of the seven damages, fourteen tests in all.
INSTANTIATE_TEST_SUITE_P(Cases, DamagedFile, ::testing::ValuesIn(kDamages),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers the two steps of keeping the copy. keepCopy fills in a missing copy at once but leaves a
// differing one as it is; confirmCopy then overwrites it with the key from the file.
TEST_F(OwnerKeyFixture, AWholeFileWritesAMissingCopyAndADifferingOneOnceTheServerTookIt) {
  dropCopy();
  const OwnerRecovery::Found found = OwnerRegistration::resume();
  ASSERT_EQ(found.outcome, Outcome::Kept);
  OwnerRecovery::keepCopy(found.key);
  EXPECT_EQ(OwnerCopy::forThisDevice().read(), kKey);

  // Another token of the same owner: either may be the wrong one, so the copy waits.
  ASSERT_TRUE(OwnerCopy::forThisDevice().store({42, "other"}));
  OwnerRecovery::keepCopy(OwnerRegistration::resume().key);
  EXPECT_EQ(OwnerCopy::forThisDevice().read(), (OwnerKey{42, "other"}));
  OwnerRecovery::confirmCopy();
  EXPECT_EQ(OwnerCopy::forThisDevice().read(), kKey);
}

TEST_F(OwnerKeyFixture, AnEarlierBuildsFileIsTakenAndWrittenCheckedWhenNoCopyDisagrees) {
  dropCopy();
  // The same first two lines as the encoded form, with no check after them. That reads as
  // Unchecked, not as damage, and resume writes it back in the checked form.
  writeFile(kKey.token + "\n42\n");
  EXPECT_EQ(OwnerToken::read().state, OwnerToken::State::Unchecked);
  EXPECT_EQ(OwnerRegistration::resume().outcome, Outcome::Kept);
  EXPECT_EQ(OwnerToken::read().state, OwnerToken::State::Sound);
  EXPECT_EQ(OwnerToken::read().key, kKey);
}

TEST_F(OwnerKeyFixture, TheCopyIsSealedToThisDeviceAndOwner) {
  GameDb::close();
  const std::string database = eng::FileUtils::readWholeFile(Util::databasePath()).value_or("");
  // Without this an unreadable database would give an empty text, and the search for the token
  // below would pass without having looked at anything.
  ASSERT_FALSE(database.empty());
  EXPECT_EQ(database.find(kKey.token), std::string::npos) << "the token is in the database in the clear";

  const OwnerCopy here("device-one");
  const std::string sealed = here.seal(kKey);
  EXPECT_EQ(here.open(42, sealed), kKey);
  EXPECT_FALSE(OwnerCopy("device-two").open(42, sealed)) << "another device's key opened it";
  EXPECT_FALSE(here.open(43, sealed)) << "it opened for another owner";
  std::string edited = sealed;
  // Swaps the last character for one that is certain to differ: a '0' becomes '1', anything else
  // becomes '0'.
  edited.back() = edited.back() == '0' ? '1' : '0';
  EXPECT_FALSE(here.open(42, edited));
  EXPECT_FALSE(here.open(42, sealed.substr(0, sealed.size() - 2)));

  // The device identifier replaced: the copy no longer opens, and a lost file is lost.
  std::ofstream(data_ + "/device_id", std::ios::trunc) << "device-two\n";
  std::filesystem::remove(OwnerToken::path());
  EXPECT_EQ(OwnerRegistration::resume().outcome, Outcome::Lost);
}

// The first refusal finds a copy that differs from the file and puts it in place. At the second,
// file and copy are equal, so the answer is false and the file is left alone; this is what keeps a
// refused token from being retried for ever.
TEST_F(OwnerKeyFixture, ARefusedTokenIsReplacedByTheCopyOnceThenTheOwnerRegistersAgain) {
  ASSERT_TRUE(OwnerToken::store({42, "refused"}));
  EXPECT_TRUE(OwnerRecovery::restoreAfterRefusal(42));
  EXPECT_EQ(OwnerToken::read().key, kKey);
  // The copy's own token refused too: nothing else to try.
  EXPECT_FALSE(OwnerRecovery::restoreAfterRefusal(42));
  EXPECT_EQ(OwnerToken::read().key, kKey);
}

// Asking for the token is enough to repair the file: the copy's token is returned and the key is
// written back.
TEST_F(OwnerKeyFixture, RequestsTakeTheCopysTokenWhenTheFileVanishedMidRun) {
  std::filesystem::remove(OwnerToken::path());
  EXPECT_EQ(OwnerRecovery::currentToken(), kKey.token);
  EXPECT_EQ(OwnerToken::read().key, kKey);
}

TEST_F(OwnerKeyFixture, RegisteringAgainKeepsFarmAndPointsAndForgetsTheOldEntry) {
  const int loginCount = Settings::get(SettingsKeys::login_count);
  const auto outcome = OwnerRegistration::receive(ok("77,a1b2c3"), "Hana", kEn, OwnerRegistration::Mode::Again);
  ASSERT_EQ(outcome.kind, Kind::Registered);
  // Reads the settings again from disk, so the checks below see what was saved and not just what
  // is in memory.
  eng::SettingsStore::shared().open(data_);
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 77);
  EXPECT_EQ(Settings::get(SettingsKeys::owner), "Hana");
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 5120);
  EXPECT_EQ(Settings::get(SettingsKeys::login_count), loginCount);
  EXPECT_EQ(Settings::get(SettingsKeys::eventRank), 0);
  EXPECT_EQ(OwnerToken::read().key, (OwnerKey{77, "a1b2c3"}));
  EXPECT_EQ(OwnerCopy::forThisDevice().read(), (OwnerKey{77, "a1b2c3"}));
  EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
}

// The file names owner 77 while settings and copy still name 42. The sound file wins and the
// settings take its number; the name stays "Taro" because the answer's remaining steps never ran.
TEST_F(OwnerKeyFixture, ARegistrationAgainCutOffAfterItsKeyIsFinishedAtTheNextStart) {
  // Killed right after the new key reached the file: the settings still name owner 42.
  ASSERT_TRUE(OwnerToken::store({77, "a1b2c3"}));
  const OwnerRecovery::Found found = OwnerRegistration::resume();
  EXPECT_EQ(found.outcome, Outcome::Kept);
  EXPECT_EQ(found.key, (OwnerKey{77, "a1b2c3"}));
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 77);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 5120);
  EXPECT_EQ(Settings::get(SettingsKeys::owner), "Taro");
}

// An answer of just "7" has no comma and so no token. The key is still stored and sound, and the
// request body then leaves the token out altogether instead of sending an empty one.
TEST_F(StartupFixture, ABareRegistrationAnswerStoresAKeyWithoutTokenAndSendsNone) {
  ASSERT_EQ(OwnerRegistration::receive(ok("7"), "Taro", kEn).kind, Kind::Registered);
  const OwnerToken::Found file = OwnerToken::read();
  EXPECT_EQ(file.state, OwnerToken::State::Sound);
  EXPECT_EQ(file.key, (OwnerKey{7, ""}));
  EXPECT_EQ(OwnerRegistration::resume().outcome, Outcome::Kept);
  EXPECT_EQ(StartupChain::body(StartupRequest::timeCheck).text(OwnerRecovery::currentToken()), "&owner=7&status=ok");
}

// The number 7 is good by itself, but a token with a space in it spoils the whole answer: neither
// the number nor a key file may be left behind.
TEST_F(StartupFixture, ARegistrationAnswerWithAnUnusableTokenRegistersNothing) {
  EXPECT_EQ(OwnerRegistration::receive(ok("7,bad token"), "Taro", kEn).kind, Kind::Popup);
  EXPECT_EQ(OwnerToken::read().state, OwnerToken::State::Missing);
  EXPECT_EQ(Settings::get(SettingsKeys::ownerNo), 0);
}

}  // namespace
