#include <gtest/gtest.h>

#include <string>

#include "CenterFixture.h"
#include "center/PointPackSale.h"
#include "center/PointPacks.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"

namespace {

class PointPackSaleTest : public CenterFixture {
 protected:
  static int points() { return Settings::get(SettingsKeys::point_key); }
  PointPackSale sale_;
};

struct PackCase {
  const char* id;
  int amount;
};

class PackCreditTest : public PointPackSaleTest, public testing::WithParamInterface<PackCase> {};

TEST_P(PackCreditTest, ASuccessCreditsThePackOnceSealed) {
  ASSERT_TRUE(sale_.start(GetParam().id));
  const PointPackSale::Credit credit = sale_.succeed(GetParam().id);
  EXPECT_TRUE(credit.answered);
  EXPECT_EQ(credit.amount, GetParam().amount);
  EXPECT_EQ(credit.points, 3000 + GetParam().amount);
  EXPECT_EQ(points(), 3000 + GetParam().amount);
  EXPECT_FALSE(sale_.pending());
  EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
  // The same answer delivered again finds nothing pending.
  EXPECT_FALSE(sale_.succeed(GetParam().id).answered);
  EXPECT_EQ(points(), 3000 + GetParam().amount);
}

INSTANTIATE_TEST_SUITE_P(Packs, PackCreditTest,
                         testing::Values(PackCase{"2000pt", 2000}, PackCase{"12000pt", 12000},
                                         PackCase{"60000pt", 60000}, PackCase{"200000pt", 200000}));

TEST_F(PointPackSaleTest, TwoPurchasesCreditTwice) {
  for (int n = 1; n <= 2; ++n) {
    ASSERT_TRUE(sale_.start("60000pt"));
    EXPECT_TRUE(sale_.succeed("60000pt").answered);
  }
  EXPECT_EQ(points(), 3000 + 2 * 60000);
}

// An identifier not sold here ends the purchase and credits nothing.
TEST_F(PointPackSaleTest, AnUnknownProductEndsThePurchaseWithoutCredit) {
  ASSERT_TRUE(sale_.start("2000pt"));
  const PointPackSale::Credit credit = sale_.succeed("999999pt");
  EXPECT_TRUE(credit.answered);
  EXPECT_EQ(credit.amount, 0);
  EXPECT_EQ(points(), 3000);
  EXPECT_FALSE(sale_.pending());
  EXPECT_NE(logText().find("product 999999pt is not a point pack; nothing credited"), std::string::npos);
}

TEST_F(PointPackSaleTest, ACancelCreditsNothingAndEndsThePurchase) {
  EXPECT_FALSE(sale_.cancel());
  ASSERT_TRUE(sale_.start("12000pt"));
  EXPECT_FALSE(sale_.start("200000pt"));  // one at a time
  EXPECT_TRUE(sale_.cancel());
  EXPECT_FALSE(sale_.pending());
  EXPECT_FALSE(sale_.succeed("12000pt").answered);  // late, after the cancel
  EXPECT_EQ(points(), 3000);
}

TEST(PointPacksTest, PicturesAndAmountsByProduct) {
  EXPECT_EQ(PointPacks::buttonPicture(PointPacks::all()[0], false), "menubar06_1.png");
  EXPECT_EQ(PointPacks::buttonPicture(PointPacks::all()[3], true), "menubar09_2.png");
  EXPECT_EQ(PointPacks::pointsFor("12000pt"), 12000);
  EXPECT_EQ(PointPacks::pointsFor("12000PT"), 0);
  EXPECT_EQ(PointPacks::pointsFor(""), 0);
}

}  // namespace
