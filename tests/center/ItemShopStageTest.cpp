/*
 * Walks through the item shop as a player would: open it, turn pages, tap a slot, answer the
 * popup. Scripts dump the scene at the moments that matter and the assertions read those dumps
 * afterwards by name. Shown state comes from the dumps, while itemStates() reads the item rows
 * from the store once the script has ended. Buying, refusals and switching start from the same
 * slot tap; which popup appears depends on what the item's row, the points and the rank allow.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "CenterStage.h"
#include "store/Util.h"
#include "center/CenterLayer.h"
#include "server/ErrPop.h"

namespace {

using nlohmann::json;

constexpr int kErrPopTag = ErrPop::kTag;
constexpr int kPointLabelTag = CenterLayer::kPointLabelTag;
constexpr int kItemPageTag = CenterLayer::kItemPageTag;
constexpr int kItemMenuTag = CenterLayer::kItemMenuTag;
constexpr int kItemPopTag = CenterLayer::kItemPopTag;
constexpr int kBoughtPopTag = CenterLayer::kBoughtPopTag;
constexpr int kItemMarkTag = CenterLayer::kItemMarkTag;
// Same form as a node's colour in a dump, so the two can be compared directly.
const json kRed = {255, 0, 0};

const std::string kOpenShop = "press titlebar02_1.png\nwait 0.7\n";
const std::string kNextPage = "press arrow2_1.png\nwait 0.1\n";

// Slots sit two by two around the middle of the stage's tall screen.
std::string tapSlot(int slot) {
  // Odd slots are in the left column, even ones in the right; slots 1 and 2 form the upper row.
  // Slot 3 therefore taps 100 187. Slots count from 1 on each page.
  const int x = slot % 2 == 1 ? 100 : 220;
  const int y = slot <= 2 ? 292 : 187;
  return "tap " + std::to_string(x) + " " + std::to_string(y) + "\nwait 0.1\n";
}

// Reads the store and not a dump, so it reflects the end of the whole script, including steps
// after the last dump.
std::map<int, int> itemStates() {
  std::map<int, int> out;
  for (const ItemRow& row : Util::getItemAllData()) out[row.itemNo] = row.isUse;
  return out;
}

// Searches inside the item page, so a node elsewhere with the same tag number is not picked up.
// The slot is the position on the page, not the item number, and no mark gives an empty string.
std::string markOf(const json& dump, int slot) {
  const json mark = findTagged(findTagged(dump, kItemPageTag), kItemMarkTag + slot);
  return mark.is_null() ? "" : mark.value("frame", "");
}

// The three pages: names, pictures, marks of what is owned, the lock and the arrows.
TEST(ItemShopStageTest, PagesShowTheItemsAndWhatIsOwned) {
  CenterStage game;
  // One item of each kind of mark: the robot installed, the vaccine bought but stored, and the
  // first expansion, whose slot then moves on to the second.
  game.data().item(1, 1);
  game.data().item(3, 0);
  game.data().item(8, 1);
  ASSERT_EQ(game.run(kOpenShop + "dump page1.json\n" + kNextPage + "dump page2.json\n" + kNextPage +
                     "dump page3.json\npress arrow1_1.png\nwait 0.1\ndump back.json\n"),
            0);
  const json page1 = game.output("page1.json");
  for (const char* name : {"Poop Robot", "Cleaning Pig", "Vaccine", "Air Conditioner"})
    EXPECT_TRUE(hasLabel(page1, name)) << name;
  // One frame per slot, so this counts the slots: four here, three on the last page.
  EXPECT_EQ(nodesShowing(page1, "popupC.png").size(), 4u);
  EXPECT_EQ(markOf(page1, 1), "settichu.png");
  EXPECT_EQ(markOf(page1, 2), "");
  EXPECT_EQ(markOf(page1, 3), "kounyuuzumi.png");
  // The first page has no arrow back and the last has none forward; the middle page shows the way
  // back.
  EXPECT_TRUE(nodesShowing(page1, "arrow1_1.png").empty());
  EXPECT_EQ(nodesShowing(page1, "arrow2_1.png").size(), 1u);

  // The expansion's slot now sells the second one, unmarked; the field is locked.
  const json page2 = game.output("page2.json");
  EXPECT_TRUE(hasLabel(page2, "Farm Expansion 2"));
  // This holds only if hasLabel compares whole texts, since "Farm Expansion 2" contains the
  // shorter name.
  EXPECT_FALSE(hasLabel(page2, "Farm Expansion"));
  EXPECT_EQ(markOf(page2, 4), "");
  // The second expansion has no picture of its own and reuses the first one's.
  EXPECT_EQ(nodesShowing(page2, "itemicon08.png").size(), 1u);
  EXPECT_EQ(nodesShowing(page2, "lock.png").size(), 1u);
  EXPECT_EQ(nodesShowing(page2, "arrow1_1.png").size(), 1u);

  const json page3 = game.output("page3.json");
  EXPECT_EQ(nodesShowing(page3, "popupC.png").size(), 3u);
  for (const char* picture : {"ticket1.png", "ticket2.png", "post.png"})
    EXPECT_EQ(nodesShowing(page3, picture).size(), 1u) << picture;
  EXPECT_TRUE(nodesShowing(page3, "arrow2_1.png").empty());
  // Going back from page 3 must land on page 2, where the sawdust floor is sold.
  EXPECT_TRUE(hasLabel(game.output("back.json"), "Sawdust Floor"));
}

// Page and slot choose the item: on pages 1 and 2 it is (page - 1) * 4 + slot, while page 3 starts
// at item 10, so its slot 2 is item 11.
struct BuyStageCase {
  const char* what;
  int page;
  int slot;
  int livingPigs;
  const char* name;
  const char* price;
  const char* message;
  int points;  // after
  std::map<int, int> states;
};

class ItemBuyStageTest : public testing::TestWithParam<BuyStageCase> {};

// The buy popup with name, price and question; yes charges, shows the new points and the
// "bought" popup, whose close button opens the farm.
TEST_P(ItemBuyStageTest, BuyPopupThenBoughtPopupThenTheFarm) {
  const BuyStageCase& c = GetParam();
  CenterStage game;
  game.data().livingPigs(c.livingPigs);
  std::string script = kOpenShop;
  // The shop opens on page 1, so page 3 takes two presses of the arrow.
  for (int page = 1; page < c.page; ++page) script += kNextPage;
  // The dump and settings for the bought popup are taken before its close button is pressed,
  // because closing it leaves the shop for the farm.
  script += tapSlot(c.slot) +
            "dump ask.json\npress popup_button_yes.png\nwait 0.1\ndump bought.json\n"
            "settings bought.settings\npress popup_button_close.png\nwait 0.5\ndump farm.json\n";
  ASSERT_EQ(game.run(script), 0);
  const json ask = findTagged(game.output("ask.json"), kItemPopTag);
  ASSERT_FALSE(ask.is_null());
  EXPECT_TRUE(hasLabel(ask, c.name));
  EXPECT_TRUE(hasLabel(ask, "Buying this?"));
  // The price node itself is needed for its colour, so it is looked up by exact text. The size is
  // asserted before price[0] is read.
  const auto price = nodesWhere(ask, [&](const json& n) { return n.value("text", "") == c.price; });
  ASSERT_EQ(price.size(), 1u);
  EXPECT_EQ(price[0]["color"], kRed);
  // The slots behind the popup must not answer while the question is open.
  EXPECT_FALSE(findTagged(game.output("ask.json"), kItemMenuTag)["enabled"].get<bool>());

  const json bought = game.output("bought.json");
  const json popup = findTagged(bought, kBoughtPopTag);
  ASSERT_FALSE(popup.is_null());
  EXPECT_TRUE(hasLabel(popup, c.name));
  EXPECT_TRUE(hasLabel(popup, c.message));
  // The label is compared as well as the setting, so a purchase that is stored but not redrawn
  // still fails.
  EXPECT_EQ(findTagged(bought, kPointLabelTag)["text"], std::to_string(c.points));
  EXPECT_EQ(game.output("bought.settings")["point_key"], c.points);
  EXPECT_EQ(itemStates(), c.states);
  EXPECT_EQ(game.output("farm.json")["scene"], "GameLayer");
}

// The stage starts with 3000 points, so the robot leaves 1500 and the expansion exactly 0. With
// three pigs the cleaning pig is charged but kept stored, hence "Bought!". A ticket writes no row,
// so its states stay empty.
INSTANTIATE_TEST_SUITE_P(
    Items, ItemBuyStageTest,
    testing::Values(BuyStageCase{"robot", 1, 1, 0, "Poop Robot", "1500pt", "Installed!", 1500, {{1, 1}}},
                    BuyStageCase{"cleaning_pig_full_farm", 1, 2, 3, "Cleaning Pig", "2500pt", "Bought!", 500, {{2, 0}}},
                    BuyStageCase{"vaccine", 1, 3, 0, "Vaccine", "300pt", "Bought!", 2700, {{3, 0}}},
                    BuyStageCase{"straw", 2, 2, 0, "Straw Floor", "500pt", "Installed!", 2500, {{6, 1}}},
                    BuyStageCase{"expansion", 2, 4, 0, "Farm Expansion", "3000pt", "Installed!", 0, {{8, 1}}},
                    BuyStageCase{"rare_ticket", 3, 2, 0, "Rare Ticket", "2000pt", "Bought!", 1000, {}},
                    BuyStageCase{"post_box", 3, 3, 0, "Post Box", "1000pt", "Installed!", 2000, {{12, 1}}}),
    [](const testing::TestParamInfo<BuyStageCase>& info) { return std::string(info.param.what); });

TEST(ItemShopStageTest, ATicketPurchaseAddsOneTicket) {
  CenterStage game;
  game.settings({{"nomal_chiket", 2}});
  // Slot 1 on page 3 is the normal ticket: the count goes from 2 to 3 and the points from 3000 to
  // 2500.
  ASSERT_EQ(game.run(kOpenShop + kNextPage + kNextPage + tapSlot(1) +
                     "press popup_button_yes.png\nwait 0.1\n"
                     "settings after.json\n"),
            0);
  EXPECT_EQ(game.output("after.json")["nomal_chiket"], 3);
  EXPECT_EQ(game.output("after.json")["point_key"], 2500);
  EXPECT_TRUE(Util::getItemAllData().empty());
}

// Code 3 is too few points, 9 the missing rank.
struct RefusalCase {
  const char* what;
  int page;
  int slot;
  int points;
  int code;  // 0: nothing opens at all
};

class ItemRefusalStageTest : public testing::TestWithParam<RefusalCase> {};

// Refusals show their error (or nothing) and write nothing; the slots answer again after OK.
TEST_P(ItemRefusalStageTest, ShowsTheErrorAndWritesNothing) {
  const RefusalCase& c = GetParam();
  CenterStage game;
  // The vaccine is owned in all the cases, not just the one that taps it, so the expected rows can
  // be the same throughout.
  game.data().item(3, 0);
  game.settings({{"point_key", c.points}});
  std::string script = kOpenShop;
  for (int page = 1; page < c.page; ++page) script += kNextPage;
  script += tapSlot(c.slot);
  // Too few points is noticed after the yes, because the buy popup opens first. The other two
  // cases are decided by the tap itself.
  if (c.code == 3) script += "press popup_button_yes.png\nwait 0.1\n";
  script += "dump refused.json\nsettings refused.settings\n";
  // With no error popup there is no OK button to press, so that step and its dump are left out for
  // code 0.
  if (c.code != 0) script += "press popup_button_ok.png\nwait 0.1\ndump closed.json\n";
  ASSERT_EQ(game.run(script), 0);
  const json refused = game.output("refused.json");
  // The question must be gone once the error shows, and no bought popup may appear.
  EXPECT_TRUE(findTagged(refused, kItemPopTag).is_null());
  EXPECT_TRUE(findTagged(refused, kBoughtPopTag).is_null());
  const json err = findTagged(refused, kErrPopTag);
  EXPECT_EQ(err.is_null(), c.code == 0);
  EXPECT_EQ(game.output("refused.settings")["point_key"], c.points);
  EXPECT_EQ(itemStates(), (std::map<int, int>{{3, 0}}));
  if (c.code != 0) {
    EXPECT_TRUE(findTagged(game.output("closed.json"), kItemMenuTag)["enabled"].get<bool>());
  }
}

// The points isolate the reason: 1999 is one short of the air conditioner's 2000, 9000 more than
// covers the field, and 3000 the vaccine.
INSTANTIATE_TEST_SUITE_P(Refusals, ItemRefusalStageTest,
                         testing::Values(RefusalCase{"air_conditioner_short_of_points", 1, 4, 1999, 3},
                                         RefusalCase{"field_before_rank_A", 2, 3, 9000, 9},
                                         RefusalCase{"vaccine_bought_already", 1, 3, 3000, 0}),
                         [](const testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.what); });

}  // namespace

namespace {

// An owned item's slot asks to switch it; installing a flooring stores the other, free.
TEST(ItemShopStageTest, SwitchingAFlooringInStoresTheOtherForNothing) {
  CenterStage game;
  game.data().item(5, 0);
  game.data().item(6, 1);
  // After the switch, slot 2 holds the stored straw. It is tapped and answered with no, so the
  // final rows show that refusing the question changes nothing.
  ASSERT_EQ(game.run(kOpenShop + kNextPage + tapSlot(1) +
                     "dump ask.json\npress popup_button_yes.png\nwait 0.1\n"
                     "dump switched.json\nsettings switched.settings\n" +
                     tapSlot(2) + "dump ask2.json\npress popup_button_no.png\nwait 0.1\ndump kept.json\n"),
            0);
  const json ask = findTagged(game.output("ask.json"), kItemPopTag);
  EXPECT_TRUE(hasLabel(ask, "Sawdust Floor"));
  EXPECT_TRUE(hasLabel(ask, "Uninstalled"));
  EXPECT_TRUE(hasLabel(ask, "Install this?"));
  const json switched = game.output("switched.json");
  EXPECT_EQ(markOf(switched, 1), "settichu.png");
  EXPECT_EQ(markOf(switched, 2), "kounyuuzumi.png");
  // Switching costs nothing, so the starting 3000 points remain.
  EXPECT_EQ(game.output("switched.settings")["point_key"], 3000);
  EXPECT_TRUE(hasLabel(findTagged(game.output("ask2.json"), kItemPopTag), "Install this?"));
  EXPECT_TRUE(findTagged(game.output("kept.json"), kItemPopTag).is_null());
  EXPECT_EQ(itemStates(), (std::map<int, int>{{5, 1}, {6, 0}}));
}

// Bought on a full farm, the cleaning pig waits stored; switching it on still finds no room.
TEST(ItemShopStageTest, ACleaningPigOnAFullFarmCannotBeSwitchedOn) {
  CenterStage game;
  game.data().livingPigs(3);
  game.data().item(2, 0);
  // The popup still offers the switch on a full farm; the room is checked once yes is pressed.
  ASSERT_EQ(
      game.run(kOpenShop + tapSlot(2) + "dump ask.json\npress popup_button_yes.png\nwait 0.1\ndump refused.json\n"), 0);
  EXPECT_TRUE(hasLabel(findTagged(game.output("ask.json"), kItemPopTag), "Uninstalled"));
  const json err = findTagged(game.output("refused.json"), kErrPopTag);
  ASSERT_FALSE(err.is_null());
  EXPECT_TRUE(hasLabel(err, "You cannot have it\non your farm"));
  EXPECT_EQ(itemStates(), (std::map<int, int>{{2, 0}}));
}

// Japanese: the description's first three "/" parts as lines, the question and the price.
TEST(ItemShopStageTest, JapaneseBuyPopupShowsTheDescriptionLines) {
  CenterStage game("ja");
  // The expected name, price and description are taken from the first item row instead of being
  // written out here, so the test relies on that row being the item in slot 1.
  const ItemKindRow robot = Util::getItemAllAbout().at(0);
  ASSERT_EQ(game.run(kOpenShop + tapSlot(1) + "dump ask.json\n"), 0);
  const json ask = findTagged(game.output("ask.json"), kItemPopTag);
  EXPECT_TRUE(hasLabel(ask, robot.name));
  EXPECT_TRUE(hasLabel(ask, "購入しますか？"));
  EXPECT_TRUE(hasLabel(ask, std::to_string(robot.price) + "pt"));
  const auto lines = Util::split(robot.about, '/');
  ASSERT_GE(lines.size(), 1u);
  for (size_t i = 0; i < std::min<size_t>(lines.size(), 3); ++i) EXPECT_TRUE(hasLabel(ask, lines[i])) << lines[i];
  // The fourth part can only be checked for absence when the description has one.
  if (lines.size() > 3) {
    EXPECT_FALSE(hasLabel(ask, lines[3]));
  }
}

// With Rank A unlocked the field has no lock and sells like any other item.
TEST(ItemShopStageTest, TheFieldSellsOnceRankAIsUnlocked) {
  CenterStage game;
  // Twenty shipped breeds are enough to unlock Rank A. The points are raised as well, because the
  // field's 5000 is more than the usual 3000; 6000 leaves 1000.
  game.data().shippedBreeds(20);
  game.settings({{"point_key", 6000}});
  ASSERT_EQ(game.run(kOpenShop + kNextPage + "dump page.json\n" + tapSlot(3) +
                     "press popup_button_yes.png\nwait 0.1\ndump bought.json\nsettings bought.settings\n"),
            0);
  EXPECT_TRUE(nodesShowing(game.output("page.json"), "lock.png").empty());
  EXPECT_TRUE(hasLabel(findTagged(game.output("bought.json"), kBoughtPopTag), "Installed!"));
  EXPECT_EQ(game.output("bought.settings")["point_key"], 1000);
  EXPECT_EQ(itemStates(), (std::map<int, int>{{7, 1}}));
}

}  // namespace
