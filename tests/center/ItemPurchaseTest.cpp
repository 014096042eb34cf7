/*
 * Calls ItemPurchase and ItemSwitch directly against the fixture's store and compares item rows,
 * points and ticket counts before and after. ItemStoreTest holds the shared helpers: own() seeds
 * rows, states() reads them back as a map, and expectSealed() confirms that the tamper check still
 * passes. Most suites are tables in which a case lists the rows before the call and the complete
 * rows expected after it, so an unwanted extra write fails as surely as a missing one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <vector>

#include "CenterFixture.h"
#include "center/ItemPurchase.h"
#include "center/ItemSwitch.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

using States = std::map<int, int>;  // item -> isUse
using Outcome = ItemTexts::Outcome;

// The English item file's prices.
const std::map<int, int> kPrices = {{1, 1500}, {2, 2500}, {3, 300},  {4, 2000}, {5, 800},   {6, 500},
                                    {7, 5000}, {8, 3000}, {9, 8000}, {10, 500}, {11, 2000}, {12, 1000}};

class ItemStoreTest : public CenterFixture {
 protected:
  // Seeds rows through the fixture instead of buying them, so the points stay under the test's
  // control.
  void own(const States& items) {
    for (const auto& [item, isUse] : items) data_->item(item, isUse);
  }
  // Keyed by item number, so comparisons do not depend on the order in which the store returns its
  // rows.
  static States states() {
    States out;
    for (const ItemRow& row : Util::getItemAllData()) out[row.itemNo] = row.isUse;
    return out;
  }
  static int points() { return Settings::get(SettingsKeys::point_key); }
  // A purchase changes protected values, so whatever it writes must leave the check intact; a
  // changed total with a stale seal would fail here.
  static void expectSealed() { EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact); }
};

// Outcome and state go together: Installed means the item's row has isUse 1, Bought means it was
// put away with isUse 0.
struct BuyCase {
  const char* what;
  int item;
  States before;
  int pigs;
  Outcome outcome;
  States after;
};

class ItemBuyTest : public ItemStoreTest, public testing::WithParamInterface<BuyCase> {};

// Each item's row, the states it sets on its partner, its message and its price.
TEST_P(ItemBuyTest, WritesTheRowStatesAndPrice) {
  const BuyCase& c = GetParam();
  data_->points(10000);
  own(c.before);
  data_->livingPigs(c.pigs);
  const ItemPurchaseResult result = ItemPurchase::buy(c.item, c.pigs);
  ASSERT_TRUE(result.bought()) << result.code;
  EXPECT_EQ(result.outcome, c.outcome);
  EXPECT_EQ(states(), c.after);
  // For the robot this is 10000 - 1500 = 8500. The next check compares the returned total with the
  // stored one, so the two cannot drift apart.
  EXPECT_EQ(result.points, 10000 - kPrices.at(c.item));
  EXPECT_EQ(points(), result.points);
  expectSealed();
}

// The robot and the cleaning pig exclude each other, as do sawdust and straw. The cleaning pig
// also needs a place: with two pigs of three it goes in and stores the robot, with three it waits
// stored and the robot stays in use. An expansion counts even when stored, so {8, 0} makes four
// places and three pigs leave room.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemBuyTest,
    testing::Values(
        BuyCase{"robot_stores_the_cleaning_pig", 1, {{2, 1}}, 1, Outcome::Installed, {{1, 1}, {2, 0}}},
        BuyCase{"cleaning_pig_with_room_stores_the_robot", 2, {{1, 1}}, 2, Outcome::Installed, {{1, 0}, {2, 1}}},
        BuyCase{"cleaning_pig_on_a_full_farm_waits_stored", 2, {{1, 1}}, 3, Outcome::Bought, {{1, 1}, {2, 0}}},
        BuyCase{"cleaning_pig_full_after_one_expansion", 2, {{8, 1}}, 4, Outcome::Bought, {{2, 0}, {8, 1}}},
        BuyCase{"cleaning_pig_with_the_expansions_place", 2, {{8, 0}}, 3, Outcome::Installed, {{2, 1}, {8, 0}}},
        BuyCase{"vaccine_is_stored", 3, {}, 0, Outcome::Bought, {{3, 0}}},
        BuyCase{"air_conditioner", 4, {}, 0, Outcome::Installed, {{4, 1}}},
        BuyCase{"sawdust_stores_the_straw", 5, {{6, 1}}, 0, Outcome::Installed, {{5, 1}, {6, 0}}},
        BuyCase{"straw_stores_the_sawdust", 6, {{5, 1}}, 0, Outcome::Installed, {{5, 0}, {6, 1}}},
        BuyCase{"grazing_field", 7, {}, 0, Outcome::Installed, {{7, 1}}},
        BuyCase{"first_expansion", 8, {}, 3, Outcome::Installed, {{8, 1}}},
        BuyCase{"second_expansion", 9, {{8, 1}}, 4, Outcome::Installed, {{8, 1}, {9, 1}}},
        BuyCase{"post_box", 12, {}, 0, Outcome::Installed, {{12, 1}}}),
    [](const testing::TestParamInfo<BuyCase>& info) { return std::string(info.param.what); });

// Names the counter that should rise and the one that must stay still, as pointers to the shared
// settings keys.
struct TicketCase {
  int item;
  const IntKey* bought;
  const IntKey* other;
};

class TicketBuyTest : public ItemStoreTest, public testing::WithParamInterface<TicketCase> {};

// Tickets are never owned: each purchase adds exactly one and writes no row.
TEST_P(TicketBuyTest, EachPurchaseAddsOneTicket) {
  const TicketCase& c = GetParam();
  data_->points(10000);
  // The other counter starts at 4, not 0, so a purchase that wrote to the wrong one or reset it
  // would show.
  data_->setInt(c.other->name, 4);
  const int price = kPrices.at(c.item);
  // The second round proves that having bought a ticket does not block the next. For item 11 the
  // points go 10000, 8000, 6000.
  for (int n = 1; n <= 2; ++n) {
    const ItemPurchaseResult result = ItemPurchase::buy(c.item, 0);
    ASSERT_TRUE(result.bought()) << result.code;
    EXPECT_EQ(result.outcome, Outcome::Bought);
    EXPECT_EQ(Settings::get(*c.bought), n);
    EXPECT_EQ(points(), 10000 - n * price);
  }
  EXPECT_EQ(Settings::get(*c.other), 4);
  EXPECT_TRUE(Util::getItemAllData().empty());
  expectSealed();
}

// A count gone below zero shows as none on the map; the ticket bought must still show.
TEST_P(TicketBuyTest, ANegativeCountBuysOneTicket) {
  const TicketCase& c = GetParam();
  data_->points(10000);
  data_->setInt(c.bought->name, -2);
  ASSERT_TRUE(ItemPurchase::buy(c.item, 0).bought());
  // Counting starts from 0 and not from the stored -2; plain addition would give -1 and the ticket
  // paid for would stay invisible.
  EXPECT_EQ(Settings::get(*c.bought), 1);
  EXPECT_EQ(points(), 10000 - kPrices.at(c.item));
}

INSTANTIATE_TEST_SUITE_P(Tickets, TicketBuyTest,
                         testing::Values(TicketCase{10, &SettingsKeys::nomal_chiket, &SettingsKeys::rare_chiket},
                                         TicketCase{11, &SettingsKeys::rare_chiket, &SettingsKeys::nomal_chiket}));

TEST_F(ItemStoreTest, PointsEqualToThePriceLeaveNothing) {
  // The cleaning pig costs exactly 2500, so the comparison with the price must accept equality.
  data_->points(2500);
  ASSERT_TRUE(ItemPurchase::buy(2, 0).bought());
  EXPECT_EQ(points(), 0);
  expectSealed();
}

// A refusal writes nothing: no row, no ticket, the points as they were.
TEST_F(ItemStoreTest, RefusalsChangeNothing) {
  // Points are chosen so that one reason applies at a time: 1999 is one short of 2000, while 9000
  // would pay for the 8000 expansion and 3000 for the owned air conditioner.
  const struct {
    const char* what;
    int item;
    int points;
    States before;
    int code;
  } cases[] = {
      {"one point short", 4, 1999, {}, 3},
      {"ticket one point short", 11, 1999, {}, 3},
      {"owned already", 4, 3000, {{4, 0}}, ItemPurchase::kCodeNotNow},
      {"second expansion twice", 9, 9000, {{8, 1}, {9, 1}}, ItemPurchase::kCodeNotNow},
      {"not in the item file", 13, 3000, {}, ItemPurchase::kCodeNotNow},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one test body, so the fixture is rebuilt between them; otherwise a row left
    // by one case would break the exact comparison in the next. Tearing down first keeps the calls
    // paired with the framework's own.
    TearDown();
    SetUp();
    data_->points(c.points);
    own(c.before);
    const ItemPurchaseResult result = ItemPurchase::buy(c.item, 0);
    EXPECT_EQ(result.code, c.code);
    EXPECT_EQ(result.points, c.points);
    EXPECT_EQ(points(), c.points);
    EXPECT_EQ(states(), c.before);
    EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 0);
  }
}

// The store losing its item table must not cost the player the price.
TEST_F(ItemStoreTest, ARowTheStoreDoesNotKeepIsNotCharged) {
  // The table is dropped through a separate connection to the same database file, which is closed
  // again before the purchase runs.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_ + "/data/app_data.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DROP TABLE item_data", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  const ItemPurchaseResult result = ItemPurchase::buy(4, 0);
  EXPECT_EQ(result.code, ItemPurchase::kCodeNotNow);
  // No points are seeded here; 3000 is what the fixture starts with, and it covers the price of
  // 2000, so lack of money cannot explain the refusal.
  EXPECT_EQ(points(), 3000);
  EXPECT_NE(logText().find("item 4 was not stored; nothing charged"), std::string::npos);
}

// Code 0 is a completed switch and 7 a farm without room. An item with no row gives kCodeNotOwned
// and must not gain one.
struct SwitchCase {
  const char* what;
  int item;
  States before;
  int pigs;
  int code;
  States after;
};

class ItemSwitchTest : public ItemStoreTest, public testing::WithParamInterface<SwitchCase> {};

// Switching is free; installing one of a pair stores the other.
TEST_P(ItemSwitchTest, SwitchesAndExcludes) {
  const SwitchCase& c = GetParam();
  own(c.before);
  const ItemSwitch::Result result = ItemSwitch::toggle(c.item, c.pigs);
  EXPECT_EQ(result.code, c.code);
  EXPECT_EQ(states(), c.after);
  EXPECT_EQ(points(), 3000);
}

// Exclusion works in one direction: installing the robot stores the cleaning pig, but taking it
// out does not bring the pig back. Room matters just for putting the pig in. On a farm with three
// pigs that is refused with 7 and the robot stays installed, while taking the pig out still
// succeeds.
INSTANTIATE_TEST_SUITE_P(
    Switches, ItemSwitchTest,
    testing::Values(SwitchCase{"sawdust_in_stores_the_straw", 5, {{5, 0}, {6, 1}}, 0, 0, {{5, 1}, {6, 0}}},
                    SwitchCase{"straw_in_stores_the_sawdust", 6, {{5, 1}, {6, 0}}, 0, 0, {{5, 0}, {6, 1}}},
                    SwitchCase{"robot_in_stores_the_cleaning_pig", 1, {{1, 0}, {2, 1}}, 0, 0, {{1, 1}, {2, 0}}},
                    SwitchCase{"robot_out_leaves_the_cleaning_pig", 1, {{1, 1}, {2, 0}}, 0, 0, {{1, 0}, {2, 0}}},
                    SwitchCase{"cleaning_pig_in_with_room", 2, {{1, 1}, {2, 0}}, 2, 0, {{1, 0}, {2, 1}}},
                    SwitchCase{"cleaning_pig_in_on_a_full_farm", 2, {{1, 1}, {2, 0}}, 3, 7, {{1, 1}, {2, 0}}},
                    SwitchCase{"cleaning_pig_out_on_a_full_farm", 2, {{2, 1}}, 3, 0, {{2, 0}}},
                    SwitchCase{"air_conditioner_back_in", 4, {{4, 0}}, 0, 0, {{4, 1}}},
                    SwitchCase{"not_owned", 12, {}, 0, ItemSwitch::kCodeNotOwned, {}}),
    [](const testing::TestParamInfo<SwitchCase>& info) { return std::string(info.param.what); });

}  // namespace
