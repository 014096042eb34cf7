#include <gtest/gtest.h>

#include <string>

#include "CenterFixture.h"
#include "center/PointPackLedger.h"
#include "center/PointPackSale.h"
#include "center/PointPacks.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"

namespace {

class PointPackLedgerTest : public CenterFixture {
 protected:
  static int points() { return Settings::get(SettingsKeys::point_key); }
  // What a restart reads back from the disk.
  void reopen() { eng::SettingsStore::shared().open(dir_ + "/data"); }
};

struct PackCase {
  const char* id;
  int amount;
};

class PackCreditTest : public PointPackLedgerTest, public testing::WithParamInterface<PackCase> {};

// A transaction is credited once, sealed, and its id is on disk with the points: the
// same transaction delivered again after a restart is only finished.
TEST_P(PackCreditTest, ATransactionIsCreditedOnceAcrossARestart) {
  EXPECT_TRUE(PointPackLedger::credit(GetParam().id, "store-1"));
  EXPECT_EQ(points(), 3000 + GetParam().amount);
  EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
  reopen();
  EXPECT_EQ(points(), 3000 + GetParam().amount);
  EXPECT_TRUE(PointPackLedger::credited("store-1"));
  EXPECT_TRUE(PointPackLedger::credit(GetParam().id, "store-1"));
  EXPECT_EQ(points(), 3000 + GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Packs, PackCreditTest,
                         testing::Values(PackCase{"2000pt", 2000}, PackCase{"12000pt", 12000},
                                         PackCase{"60000pt", 60000}, PackCase{"200000pt", 200000}));

TEST_F(PointPackLedgerTest, TwoTransactionsCreditTwice) {
  EXPECT_TRUE(PointPackLedger::credit("60000pt", "store-1"));
  EXPECT_TRUE(PointPackLedger::credit("60000pt", "store-2"));
  EXPECT_EQ(points(), 3000 + 2 * 60000);
}

// An identifier not sold here credits nothing, but the transaction is done with.
TEST_F(PointPackLedgerTest, AnUnknownProductCreditsNothingAndIsFinished) {
  EXPECT_TRUE(PointPackLedger::credit("999999pt", "store-9"));
  EXPECT_EQ(points(), 3000);
  EXPECT_TRUE(PointPackLedger::credited("store-9"));
  EXPECT_NE(logText().find("product 999999pt is not a point pack; nothing credited"), std::string::npos);
}

// Only the newest transactions are remembered; the newest is never the one forgotten.
TEST_F(PointPackLedgerTest, TheNewestTransactionsAreRemembered) {
  const size_t many = PointPackLedger::kRemembered + 3;
  for (size_t i = 1; i <= many; ++i) ASSERT_TRUE(PointPackLedger::credit("2000pt", "t" + std::to_string(i)));
  EXPECT_EQ(points(), 3000 + static_cast<int>(many) * 2000);
  EXPECT_FALSE(PointPackLedger::credited("t1"));
  EXPECT_FALSE(PointPackLedger::credited("t3"));
  EXPECT_TRUE(PointPackLedger::credited("t4"));
  EXPECT_TRUE(PointPackLedger::credited("t" + std::to_string(many)));
}

// An id the list could not hold whole is left with the store, uncredited.
TEST_F(PointPackLedgerTest, AnIdWithBlanksIsLeftWithTheStore) {
  EXPECT_FALSE(PointPackLedger::credit("2000pt", "a b"));
  EXPECT_EQ(points(), 3000);
  EXPECT_FALSE(PointPackLedger::credited("a"));
}

TEST(PointPackSaleTest, OnePurchaseWaitsAtATime) {
  PointPackSale sale;
  EXPECT_FALSE(sale.end());
  ASSERT_TRUE(sale.start("12000pt"));
  EXPECT_FALSE(sale.start("200000pt"));
  EXPECT_EQ(sale.productId(), "12000pt");
  EXPECT_TRUE(sale.end());
  EXPECT_FALSE(sale.pending());
  EXPECT_TRUE(sale.start("200000pt"));
}

TEST(PointPacksTest, PicturesAndAmountsByProduct) {
  EXPECT_EQ(PointPacks::buttonPicture(PointPacks::all()[0], false), "menubar06_1.png");
  EXPECT_EQ(PointPacks::buttonPicture(PointPacks::all()[3], true), "menubar09_2.png");
  EXPECT_EQ(PointPacks::pointsFor("12000pt"), 12000);
  EXPECT_EQ(PointPacks::pointsFor("12000PT"), 0);
  EXPECT_EQ(PointPacks::pointsFor(""), 0);
}

}  // namespace
