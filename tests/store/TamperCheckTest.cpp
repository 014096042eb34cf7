/*
 * Checks the hash functions against known digests, then the seal that TamperCheck keeps over the
 * points and the pig records. Ordinary changes go through Util and storePoints, which renew the
 * seal; the tests go around them by writing to the settings store or the database directly and
 * then call verify. Its answer is Intact, Initialised or Repaired. A change to pig records is
 * staged as a pending seal inside the transaction and promoted after the commit, so a crash on
 * either side of the commit leaves one seal that fits.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "StoreFixture.h"
#include "engine/base/DeviceClock.h"
#include "engine/storage/SettingsStore.h"
#include "store/DbConnection.h"
#include "store/SettingsKeys.h"
#include "store/Sha256.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

struct DigestCase {
  const char* label;
  std::string key;  // empty: plain SHA-256
  std::string message;
  const char* hex;
};

// An empty key selects the plain hash, so this table cannot express an HMAC with an empty key. The
// two_blocks message has 56 bytes: with the padding byte and the 8-byte length it needs 65, one
// more than a block holds.
class Sha256Vectors : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Sha256Vectors, MatchPublishedValues) {
  const DigestCase& c = GetParam();
  const Sha256::Digest digest = c.key.empty() ? Sha256::hash(c.message) : Sha256::hmac(c.key, c.message);
  EXPECT_EQ(Sha256::toHex(digest), c.hex);
}

// FIPS 180-2 examples and RFC 4231 test cases 1, 2 and 6 (a key longer than a block).
INSTANTIATE_TEST_SUITE_P(
    Published, Sha256Vectors,
    ::testing::Values(DigestCase{"empty", "", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
                      DigestCase{"abc", "", "abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
                      DigestCase{"two_blocks", "", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                                 "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
                      DigestCase{"million_a", "", std::string(1000000, 'a'),
                                 "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
                      DigestCase{"hmac_case1", std::string(20, '\x0b'), "Hi There",
                                 "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
                      DigestCase{"hmac_case2", "Jefe", "what do ya want for nothing?",
                                 "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
                      DigestCase{"hmac_case6", std::string(131, '\xaa'),
                                 "Test Using Larger Than Block-Size Key - Hash Key First",
                                 "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"}),
    [](const auto& info) { return std::string(info.param.label); });

class Tamper : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    eng::DeviceClock::useVirtualTime(1'780'000'000.0);
    // The file must exist before forThisDevice is called, because the identifier is read from it.
    // The newline at its end is not part of the identifier.
    std::ofstream(dir_ + "/data/device_id") << "device-A\n";
    Util::init_app();
    check_ = TamperCheck::forThisDevice();
    // Gives each test the same start: 3000 points under a valid seal.
    check_.storePoints(3000);
  }
  void TearDown() override {
    // The virtual clock is shared by the whole process, so it is reset here or later tests would
    // run on it.
    eng::DeviceClock::useRealTime();
    StoreFixture::TearDown();
  }
  static int addPig() {
    const std::string arrival = Util::nowDateStr();
    // The fifth argument is the weight, which the crash test below expects to find again as 5.
    Util::regData(arrival, 1, 700, 0, 5, 1);
    return Util::getPigNo(arrival);
  }
  static int points() { return Settings::get(SettingsKeys::point_key); }
  // What the store would hold after a crash: a new value written, its seal not.
  static void setPointsBehindTheSealsBack(int value) {
    eng::SettingsStore::shared().setInteger(SettingsKeys::point_key.name, value);
    eng::SettingsStore::shared().flush();
  }

  // Only a placeholder until SetUp, since the device file does not exist yet when the fixture is
  // constructed.
  TamperCheck check_{""};
};

TEST_F(Tamper, DeviceIdentifierComesFromTheBridgesFile) { EXPECT_EQ(TamperCheck::deviceIdentifier(), "device-A"); }

TEST_F(Tamper, HonestPlayIsIntact) {
  const int pig = addPig();
  Util::eatPigFood(pig, 7, "3");
  Util::changePigAge(pig, 1, 701);
  Util::changePigWeight(pig, 190);
  // The balance goes from 3000 to 2900 for a purchase and to 3700 after the sale for 800. The seal
  // has to follow each step, and no pending seal may be left at the end.
  check_.storePoints(2900);
  Util::shipmentPig(pig, 800);
  check_.storePoints(3700);
  Util::changePigStatus(addPig());  // unsealed fields change freely
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Intact);
  EXPECT_EQ(points(), 3700);
  EXPECT_EQ(Settings::get(SettingsKeys::tamper_pending), "");
}

TEST_F(Tamper, ASealNeverMadeOrForeignIsInitialisedNotPunished) {
  // A store from before the check (or a first start): points but never a seal.
  eng::SettingsStore::shared().remove(SettingsKeys::tamper_seal.name);
  // Removing the seal is not enough to look like a first start: user_version in the database
  // records that a seal once existed. The next test leaves it alone and gets Repaired instead.
  ASSERT_TRUE(sqlScalar("PRAGMA user_version = 0").empty());
  setPointsBehindTheSealsBack(99999);
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Initialised);
  EXPECT_EQ(points(), 99999);
  // The first verify sealed the points as it found them, so the second one matches.
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Intact);

  // A seal from another device (a restored backup) or another build's key.
  const TamperCheck otherDevice("device-B");
  // Another identifier makes the existing seal foreign rather than wrong, so the points stay.
  EXPECT_EQ(otherDevice.verify(), TamperCheck::Result::Initialised);
  EXPECT_EQ(points(), 99999);
}

// Once a seal existed, deleting it with the points edited is a mismatch like any other.
TEST_F(Tamper, ADeletedSealIsAMismatch) {
  for (const bool alsoPending : {false, true}) {
    SCOPED_TRACE(alsoPending ? "seal and pending deleted" : "seal deleted");
    // Renews the seal for each pass. The 3000 comes back even with both settings removed, so the
    // last sealed balance is also kept outside those two keys.
    check_.storePoints(3000);
    eng::SettingsStore::shared().remove(SettingsKeys::tamper_seal.name);
    if (alsoPending) eng::SettingsStore::shared().remove(SettingsKeys::tamper_pending.name);
    setPointsBehindTheSealsBack(99999);
    EXPECT_EQ(check_.verify(), TamperCheck::Result::Repaired);
    EXPECT_EQ(points(), 3000);
    EXPECT_EQ(check_.verify(), TamperCheck::Result::Intact);
  }
}

TEST_F(Tamper, RaisedPointsAreTakenBackAndLowerPointsKept) {
  setPointsBehindTheSealsBack(50000);
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Repaired);
  EXPECT_EQ(points(), 3000);
  EXPECT_NE(logText().find("tamper check mismatch: points 50000 -> 3000"), std::string::npos);
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Intact);

  // A repair keeps the lower of the sealed and the found balance: 50000 against 3000 gave 3000,
  // and 10 against 3000 stays 10. It also seals the result, which is why the verify before this
  // line was Intact.
  setPointsBehindTheSealsBack(10);
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Repaired);
  EXPECT_EQ(points(), 10);
}

TEST_F(Tamper, EditedPigRecordIsDetectedAndPigsAreLeftAlone) {
  const int pig = addPig();
  DbConnection db(Util::databasePath());
  ASSERT_TRUE(db.exec("UPDATE pig_data SET weight = 400"));
  // The mismatch lies in the pig records, so it is reported, but the weight stays 400 and the
  // points already equal the sealed 3000.
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Repaired);
  EXPECT_EQ(Util::getPigData(pig)->weight, 400);
  EXPECT_EQ(points(), 3000);
}

TEST_F(Tamper, CrashBeforeTheCommitKeepsTheOldSeal) {
  const int pig = addPig();
  {
    DbConnection db(Util::databasePath());
    ASSERT_TRUE(db.exec("BEGIN IMMEDIATE"));
    ASSERT_TRUE(db.exec("UPDATE pig_data SET weight = 50"));
    // Staging needs this same connection, because no other one sees the uncommitted weight of 50.
    ASSERT_TRUE(check_.stagePending(db));
    // The process dies here: the connection closes without a commit.
  }
  // Closing without a commit rolls the weight back to 5, so the main seal still fits and verify
  // only has to drop the pending one.
  EXPECT_EQ(Util::getPigData(pig)->weight, 5);
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Intact);
  EXPECT_EQ(Settings::get(SettingsKeys::tamper_pending), "");
}

TEST_F(Tamper, CrashAfterTheCommitIsCoveredByThePendingSeal) {
  const int pig = addPig();
  {
    DbConnection db(Util::databasePath());
    ASSERT_TRUE(db.exec("BEGIN IMMEDIATE"));
    ASSERT_TRUE(db.exec("UPDATE pig_data SET weight = 50"));
    ASSERT_TRUE(check_.stagePending(db));
    ASSERT_TRUE(db.exec("COMMIT"));
    // The process dies before promotePending.
  }
  EXPECT_EQ(Util::getPigData(pig)->weight, 50);
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Intact);
  EXPECT_EQ(Settings::get(SettingsKeys::tamper_pending), "");
  // The first verify made the pending seal the main one and cleared it. This second call can rely
  // on the main seal alone, so it proves the promotion was stored.
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Intact);
}

TEST_F(Tamper, UnreadablePigRecordsSkipTheCheck) {
  // Overwrites the database with bytes that SQLite cannot open as one. The records cannot be
  // compared, so Intact here means not checked, and 4000 stays although 3000 was sealed.
  std::ofstream(Util::databasePath(), std::ios::binary | std::ios::trunc) << std::string(4096, 'x');
  setPointsBehindTheSealsBack(4000);
  EXPECT_EQ(check_.verify(), TamperCheck::Result::Intact);
  EXPECT_EQ(points(), 4000);
}

TEST_F(Tamper, SealNamesNoSecret) {
  const std::string seal = Settings::get(SettingsKeys::tamper_seal);
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(seal.rfind("v1:", 0), 0u);
  EXPECT_EQ(seal.find("device-A"), std::string::npos);
  EXPECT_EQ(logText().find("device-A"), std::string::npos);
}

}  // namespace
