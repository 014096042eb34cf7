/*
 * Tests the food shop: how it picks a place, what a purchase takes and stores, and the texts it
 * shows. The fixture tests set a balance through TamperCheck, call the shop's static functions,
 * then read the result back from Settings and Util, so both the returned values and the stored
 * ones are checked. The text and error table tests use no fixture.
 */
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "engine/storage/SettingsStore.h"
#include "farm/FarmErrTable.h"
#include "farm/FoodShop.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

class FoodShopTest : public FarmFixture {
 protected:
  // Points go in through storePoints, which keeps the seal matching the balance. A plain write to
  // the setting would count as an unsealed change, as the test of the raised balance relies on.
  static void havePoints(int points) { ASSERT_TRUE(TamperCheck::forThisDevice().storePoints(points)); }
};

TEST_F(FoodShopTest, FreePlacesAreTakenInOrder) {
  // Places are numbered from 301 in list order, so a first free entry at index 1 gives 302. With
  // no free entry there is no number at all.
  EXPECT_EQ(FoodShop::firstFreePlace({false, false, false}), 301);
  EXPECT_EQ(FoodShop::firstFreePlace({true, false, true}), 302);
  EXPECT_EQ(FoodShop::firstFreePlace({true, true, true}), std::nullopt);
}

TEST_F(FoodShopTest, PointsEqualToThePriceBuyAndLeaveNothing) {
  havePoints(80);
  // The fractions show that a position is cut, not rounded: 160.7 is stored as 160.
  const FoodShop::Purchase bought = FoodShop::buy(4, 80, {160.7f, 284.2f});
  EXPECT_TRUE(bought.bought);
  EXPECT_EQ(bought.points, 0);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 0);
  const auto foods = Util::getAllFoodPosiData();
  ASSERT_EQ(foods.size(), 1u);
  EXPECT_EQ(foods[0].type, 4);
  EXPECT_EQ(foods[0].pos_x, 160);
  EXPECT_EQ(foods[0].pos_y, 284);
  // The balance stays sealed: the next check keeps it.
  EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
}

TEST_F(FoodShopTest, TooFewPointsPayNothingAndStoreNothing) {
  havePoints(79);
  const FoodShop::Purchase refused = FoodShop::buy(4, 80, {160, 284});
  EXPECT_FALSE(refused.bought);
  EXPECT_EQ(refused.errCode, FoodShop::kTooFewPoints);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 79);
  EXPECT_TRUE(Util::getAllFoodPosiData().empty());
}

TEST_F(FoodShopTest, AnUnsealedRiseOfThePointsIsNotSpent) {
  havePoints(50);
  // Edited by hand behind the seal's back.
  eng::SettingsStore::shared().setInteger("point_key", 5000);
  // The price of 500 lies between the sealed 50 and the edited 5000, so a refusal shows which
  // balance counted.
  const FoodShop::Purchase refused = FoodShop::buy(8, 500, {160, 284});
  EXPECT_FALSE(refused.bought);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 50);
}

TEST(FoodTexts, DescriptionsAndCostLinesInBothLanguages) {
  EXPECT_EQ(FoodShop::descriptionText("a/b/c", true), "a\nb\nc");
  // A description short of parts still gives three lines.
  EXPECT_EQ(FoodShop::descriptionText("a/b", true), "a\nb\n");
  // In the English text an underscore stands for a comma.
  EXPECT_EQ(FoodShop::descriptionText("Cheap_ cheerful_ light", false), "Cheap, cheerful, light");
  EXPECT_EQ(FoodShop::costLine(250, true), "※250pt消費します");
  EXPECT_EQ(FoodShop::costLine(250, false), "※Use 250pt");
  EXPECT_EQ(FoodShop::priceText(30), "30pt");
}

TEST(FarmErrors, UnlistedCodesShowTheThreeFoodsMessage) {
  const ErrPopTable& table = FarmErrTable::table();
  for (const int code : {0, 9, 11, 99}) {
    EXPECT_EQ(table.texts(code, false).title, "You can have up to\n3 feeds on the farm") << code;
    EXPECT_EQ(table.texts(code, true).title, "えさは同時に３つまで") << code;
  }
  EXPECT_EQ(table.texts(3, false).message, "Buy more from [PURCHASE pt]");
  EXPECT_EQ(table.texts(8, true).title, "フンバが壊れました");
  EXPECT_EQ(table.texts(10, false).title, "Newspaper\nnot arrived yet");
}

}  // namespace
