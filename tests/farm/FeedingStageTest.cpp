// Feeding on the farm, played by the game binary: buying, the placing guide, a
// hungry pig claiming and eating the food, a refusal, and the purchases refused.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "FarmRun.h"
#include "farm/FoodShop.h"
#include "farm/GameLayer.h"
#include "farm/PigStatusPop.h"
#include "server/ErrPop.h"
#include "shell/MenuBar.h"

namespace {

using nlohmann::json;

constexpr int kFoodButtonsTag = GameLayer::kFoodButtonsTag;
constexpr int kMenuBarTag = MenuBar::kTag;
constexpr int kGuideTag = GameLayer::kFoodGuideTag;
constexpr int kFoodPopupTag = GameLayer::kFoodPopupTag;
constexpr int kErrPopTag = ErrPop::kTag;
constexpr int kFirstFoodTag = FoodShop::kFirstPlaceTag;
constexpr int kPigBubbleTag = GameLayer::kBubbleTagOffset + 1;
constexpr const char* kBuyAcorns =
    "wait 0.1\n"
    "press ficon_01_1.png\n"
    "wait 0.1\n"
    "press popup_button_yes.png\n"
    "wait 0.1\n"
    "dump bought.json\n"
    "wait 0.5\n"
    "dump blink.json\n";
// The bought food waits at the screen's centre.
constexpr double kCentreX = 160;
constexpr double kCentreY = 284;

// A farm with one never-fed pig of the breed, and its last login a minute ago.
void prepare(FarmData& data, int breed, int look) {
  data.pig(breed, look);
  data.settings(FarmData::clockPlus(-60));
}

// Where pig 1 stands once the food has been carried for a second: runs are
// repeatable on the stage's clock, so a first run tells the second where to drop.
std::pair<double, double> pigAtDrop(int breed, int look) {
  FarmData data;
  prepare(data, breed, look);
  FarmRun probe(data);
  EXPECT_EQ(probe.run(std::string(kBuyAcorns) + "wait 1\ndump probe.json"), 0);
  const json pig = childTagged(probe.dump("probe.json"), 1);
  return {pig["x"].get<double>(), pig["y"].get<double>()};
}

std::string dropOn(std::pair<double, double> at) {
  std::ostringstream script;
  script << kBuyAcorns << "drag " << kCentreX << " " << kCentreY << " " << at.first << " " << at.second << " 1\n";
  return script.str();
}

std::string eventNames(const std::vector<json>& events) {
  std::string names;
  for (const auto& e : events) names += e.value("name", "") + " ";
  return names;
}

TEST(Feeding, ABoughtFoodIsPaidStoredAndPlacedThenEatenByAHungryPigInFourSeconds) {
  const auto at = pigAtDrop(1, 700);
  FarmData data;
  prepare(data, 1, 700);
  FarmRun run(data);
  ASSERT_EQ(run.run(dropOn(at) + "wait 0.5\ndump walking.json\n"
                                 "wait 1\ndump eating.json\n"
                                 "wait 1\ndump shown.json\n"
                                 "wait 2\ndump after.json\n"),
            0);

  // Paid and stored, the guide blinking, the buttons off until it is placed.
  const json bought = run.dump("bought.json");
  EXPECT_EQ(childTagged(bought, GameLayer::kPointsLabelTag)["text"], "2980");
  EXPECT_FALSE(childTagged(bought, kGuideTag).is_null());
  EXPECT_NE(childTagged(bought, kGuideTag)["visible"], childTagged(run.dump("blink.json"), kGuideTag)["visible"]);
  EXPECT_FALSE(childTagged(bought, kFoodButtonsTag)["enabled"].get<bool>());
  const json food = childTagged(bought, kFirstFoodTag);
  EXPECT_EQ(food["frame"], "food_01.png");
  EXPECT_EQ(food["x"], kCentreX);
  EXPECT_EQ(food["y"], kCentreY);

  // Claimed: the pig walks to it with the bars off; the guide is gone.
  const json walking = run.dump("walking.json");
  EXPECT_TRUE(childTagged(walking, kGuideTag).is_null());
  EXPECT_FALSE(childTagged(walking, kMenuBarTag)["enabled"].get<bool>());
  EXPECT_FALSE(childTagged(walking, kFoodButtonsTag)["enabled"].get<bool>());

  // Eating: the gain's bubble waits unseen; then the food is gone and the bubble shows.
  const json eating = run.dump("eating.json");
  const json bubble = childTagged(eating, kPigBubbleTag);
  ASSERT_FALSE(bubble.is_null());
  EXPECT_EQ(bubble["opacity"], 0);
  const std::string bubbleFrame = bubble["frame"];
  const int gain = 5 - (bubbleFrame[9] - '0');
  EXPECT_FALSE(childTagged(eating, kFirstFoodTag).is_null());
  const json shown = run.dump("shown.json");
  EXPECT_TRUE(childTagged(shown, kFirstFoodTag).is_null());
  EXPECT_GT(childTagged(shown, kPigBubbleTag)["opacity"].get<int>(), 0);
  const json after = run.dump("after.json");
  EXPECT_TRUE(childTagged(after, kPigBubbleTag).is_null());
  EXPECT_TRUE(childTagged(after, kMenuBarTag)["enabled"].get<bool>());
  EXPECT_TRUE(childTagged(after, kFoodButtonsTag)["enabled"].get<bool>());

  // One second of eating music; the meal is stored.
  const auto music = run.events("music");
  const auto stops = run.events("music_stop");
  ASSERT_EQ(music.size(), 1u) << eventNames(music);
  EXPECT_EQ(music[0]["name"], "eating2.mp3");
  ASSERT_FALSE(stops.empty());
  EXPECT_NEAR(stops.back()["t"].get<double>() - music[0]["t"].get<double>(), 1.0, 0.02);
  EXPECT_EQ(run.settings()["point_key"], 2980);
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM food_data"), 0);
  EXPECT_EQ(data.scalar("SELECT weight FROM pig_data WHERE no = 1"), 10 + gain);
  EXPECT_EQ(data.scalar("SELECT food = '1' FROM pig_data WHERE no = 1"), 1);
  EXPECT_EQ(data.scalar("SELECT lastEat LIKE '2026-05-10 12:00:__' FROM pig_data WHERE no = 1"), 1);
}

// While a pig eats, a tap on another opens its status popup without rebuilding the
// pigs. A press on that pig lasting until the popup opens must not leave it held by a
// finger the farm no longer hears: once the popup is closed, it goes about its day.
TEST(Feeding, APigPressedUntilItsPopupOpensDuringAMealIsLetGo) {
  constexpr int kLooks = 40;  // every half second
  const auto twoPigs = [](FarmData& data) {
    data.pig(1, 700);
    data.pig(1, 700);
    data.settings(FarmData::clockPlus(-60));
  };
  // Where pig 2 stands when the food is dropped, then where pig 1 is while pig 2 eats.
  FarmData probeData;
  twoPigs(probeData);
  FarmRun probe(probeData);
  ASSERT_EQ(probe.run(std::string(kBuyAcorns) + "wait 1\ndump drop.json\n"), 0);
  const json eater = childTagged(probe.dump("drop.json"), 2);
  const std::string meal = dropOn({eater["x"].get<double>(), eater["y"].get<double>()}) + "wait 1.6\n";
  FarmData mealData;
  twoPigs(mealData);
  FarmRun during(mealData);
  ASSERT_EQ(during.run(meal + "dump meal.json\n"), 0);
  const json pig = childTagged(during.dump("meal.json"), 1);
  ASSERT_FALSE(childTagged(during.dump("meal.json"), GameLayer::kBubbleTagOffset + 2).is_null()) << "pig 2 eats";
  const double x = pig["x"].get<double>(), y = pig["y"].get<double>();

  FarmData data;
  twoPigs(data);
  FarmRun run(data);
  std::ostringstream script;
  script << meal << "drag " << x << " " << y << " " << x << " " << y
         << " 0.3\ndump pressed.json\nwait 0.5\ntap 160 284\n";
  for (int look = 0; look < kLooks; ++look) script << "wait 0.5\ndump after" << look << ".json\n";
  ASSERT_EQ(run.run(script.str()), 0);
  ASSERT_FALSE(childTagged(run.dump("pressed.json"), PigStatusPop::kTag).is_null()) << "the popup opened mid-press";
  ASSERT_TRUE(childTagged(run.dump("after0.json"), PigStatusPop::kTag).is_null());
  const json left = childTagged(run.dump("after0.json"), 1);
  bool moved = false;
  for (int look = 1; look < kLooks && !moved; ++look) {
    const json now = childTagged(run.dump("after" + std::to_string(look) + ".json"), 1);
    moved = std::abs(now["x"].get<double>() - left["x"].get<double>()) > 1 ||
            std::abs(now["y"].get<double>() - left["y"].get<double>()) > 1;
  }
  EXPECT_TRUE(moved) << "pig 1 stayed frozen where the finger left it for " << kLooks / 2 << " seconds";
}

TEST(Feeding, APigOfABreedThatWillNotEatItShowsItsRefusalAndLeavesTheFood) {
  // The cabbage pig eats cabbage (kind 2) only.
  const auto at = pigAtDrop(9, 700);
  FarmData data;
  prepare(data, 9, 700);
  FarmRun run(data);
  ASSERT_EQ(run.run(dropOn(at) + "wait 0.5\ndump refusing.json\nwait 3\ndump later.json\n"), 0);
  EXPECT_EQ(childTagged(run.dump("refusing.json"), kPigBubbleTag)["frame"], "fukidashi7.png");
  EXPECT_FALSE(childTagged(run.dump("later.json"), kFirstFoodTag).is_null());
  EXPECT_TRUE(run.events("music").empty());
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM food_data"), 1);
  EXPECT_EQ(data.scalar("SELECT weight FROM pig_data WHERE no = 1"), 10);
}

struct PurchaseCase {
  const char* label;
  int foodsOut;
  int points;
  bool popupShown;    // the purchase popup opens
  const char* error;  // the error popup's first line, "" for none
  int pointsAfter;
  int foodsAfter;
};

class Purchase : public testing::TestWithParam<PurchaseCase> {};

TEST_P(Purchase, PaysOnlyWhatItCanAndSaysWhy) {
  const PurchaseCase& c = GetParam();
  FarmData data;
  data.pig(1, 700);
  for (int i = 0; i < c.foodsOut; ++i) data.food(2, 100 + 40 * i, 200);
  data.settings(FarmData::clockPlus(-60), {{"point_key", c.points}});
  FarmRun run(data);
  std::string script = "wait 0.1\npress ficon_01_1.png\nwait 0.1\ndump pressed.json\n";
  if (c.popupShown) script += "press popup_button_yes.png\nwait 0.1\n";
  ASSERT_EQ(run.run(script + "dump after.json\n"), 0);

  EXPECT_EQ(childTagged(run.dump("pressed.json"), kFoodPopupTag).is_null(), !c.popupShown);
  const auto texts = labelTexts(childTagged(run.dump("after.json"), kErrPopTag));
  if (*c.error == '\0') {
    EXPECT_TRUE(texts.empty());
  } else {
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), c.error);
  }
  EXPECT_EQ(run.settings()["point_key"], c.pointsAfter);
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM food_data"), c.foodsAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, Purchase,
    testing::Values(PurchaseCase{"ThreeFoodsOut", 3, 3000, false, "You can have up to\n3 feeds on the farm", 3000, 3},
                    PurchaseCase{"TooFewPoints", 0, 19, true, "More Points Required", 19, 0},
                    PurchaseCase{"PointsEqualToThePrice", 0, 20, true, "", 0, 1}),
    [](const testing::TestParamInfo<PurchaseCase>& info) { return std::string(info.param.label); });

}  // namespace

namespace {

struct PopupCase {
  const char* language;
  std::vector<std::string> texts;  // top to bottom
};

class PurchasePopup : public testing::TestWithParam<PopupCase> {};

TEST_P(PurchasePopup, ShowsTheFoodsNamePriceDescriptionCostAndQuestion) {
  FarmData data;
  data.settings(FarmData::clockPlus(-60));
  FarmRun run(data, FarmData::kClock, GetParam().language);
  ASSERT_EQ(run.run("wait 0.1\npress ficon_02_1.png\nwait 0.1\ndump popup.json\npress popup_button_no.png\n"
                    "wait 0.1\ndump closed.json\n"),
            0);
  EXPECT_EQ(labelTexts(childTagged(run.dump("popup.json"), kFoodPopupTag)), GetParam().texts);
  EXPECT_TRUE(childTagged(run.dump("closed.json"), kFoodPopupTag).is_null());
  EXPECT_TRUE(childTagged(run.dump("closed.json"), kFoodButtonsTag)["enabled"].get<bool>());
  EXPECT_EQ(run.settings()["point_key"], 3000);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, PurchasePopup,
    testing::Values(
        PopupCase{"en",
                  {"Cabbage", "30pt", "Crisp cabbage picked this morning. Gentle on the tummy, light on weight.",
                   "※Use 30pt", "Feed this?"}},
        PopupCase{"ja",
                  {"キャベツ", "30pt", "シャキシャキの朝どれキャベツ。\nお腹にやさしい。\n体重はあまり増えない。",
                   "※30pt消費します", "あたえますか？"}}),
    [](const testing::TestParamInfo<PopupCase>& info) { return std::string(info.param.language); });

}  // namespace

namespace {

// A finger that rests on pig 1 past the tap's delay, so its status opens under the finger,
// then the status closed with a tap: the pig is the player's to feed again.
std::string heldThroughItsStatus(const json& start) {
  const json pig = childTagged(start, 1);
  std::ostringstream script;
  script << "drag " << pig["x"] << " " << pig["y"] << " " << pig["x"] << " " << pig["y"] << " 0.3\n"
         << "wait 0.3\ndump status.json\ntap " << kCentreX << " " << kCentreY << "\nwait 0.3\n";
  return script.str();
}

TEST(Feeding, APigHeldWhileItsStatusOpensIsLetGoAndEatsTheFoodDroppedOnIt) {
  FarmData first;
  prepare(first, 1, 700);
  FarmRun start(first);
  ASSERT_EQ(start.run("wait 0.1\ndump start.json"), 0);
  const std::string held = "wait 0.1\n" + heldThroughItsStatus(start.dump("start.json")) + kBuyAcorns;

  // Where the pig is once the food has been carried for a second (the runs repeat exactly).
  FarmData second;
  prepare(second, 1, 700);
  FarmRun probe(second);
  ASSERT_EQ(probe.run(held + "wait 1\ndump probe.json"), 0);
  ASSERT_FALSE(childTagged(probe.dump("status.json"), PigStatusPop::kTag).is_null()) << "the status did not open";
  const json pig = childTagged(probe.dump("probe.json"), 1);

  FarmData data;
  prepare(data, 1, 700);
  FarmRun run(data);
  std::ostringstream drop;
  drop << "drag " << kCentreX << " " << kCentreY << " " << pig["x"] << " " << pig["y"] << " 1\n";
  ASSERT_EQ(run.run(held + drop.str() + "wait 5\ndump after.json"), 0);
  EXPECT_TRUE(childTagged(run.dump("after.json"), kFirstFoodTag).is_null()) << "the food was not eaten";
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM food_data"), 0);
  EXPECT_EQ(run.events("music").size(), 1u);
}

}  // namespace
