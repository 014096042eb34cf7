// A food lying on the farm: a tap (after it has been placed once) asks whether to
// throw it away; a drag of more than 10 points within the 0.1 s moves it instead.
// No pigs, so no pig takes the tap.
#include <gtest/gtest.h>

#include "FarmRun.h"
#include "farm/FoodShop.h"
#include "farm/GameLayer.h"

namespace {

constexpr int kDiscardTag = GameLayer::kFoodDiscardTag;
constexpr int kFirstFoodTag = FoodShop::kFirstPlaceTag;

struct DiscardCase {
  const char* label;
  const char* secondTouch;
  bool dialogShown;
  const char* answer;  // button pressed in the dialog, "" for none
  int foodsAfter;
  int storedX;
};

class Discard : public testing::TestWithParam<DiscardCase> {};

TEST_P(Discard, ATapAsksADragMoves) {
  const DiscardCase& c = GetParam();
  FarmData data;
  data.food(3, 200, 250);
  data.settings(FarmData::clockPlus(-60));
  FarmRun run(data);
  std::string script =
      "wait 0.1\ntap 200 250\nwait 0.3\n" + std::string(c.secondTouch) + "\nwait 0.3\ndump touched.json\n";
  if (*c.answer != '\0') script += "press " + std::string(c.answer) + "\nwait 0.1\n";
  ASSERT_EQ(run.run(script + "dump after.json\n"), 0);

  EXPECT_EQ(!childTagged(run.dump("touched.json"), kDiscardTag).is_null(), c.dialogShown);
  EXPECT_TRUE(childTagged(run.dump("after.json"), kDiscardTag).is_null());
  EXPECT_EQ(childTagged(run.dump("after.json"), kFirstFoodTag).is_null(), c.foodsAfter == 0);
  EXPECT_EQ(data.scalar("SELECT COUNT(*) FROM food_data"), c.foodsAfter);
  if (c.foodsAfter > 0) {
    EXPECT_EQ(data.scalar("SELECT pos_x FROM food_data"), c.storedX);
  }
  // Nothing is paid back.
  EXPECT_EQ(run.settings()["point_key"], 3000);
}

INSTANTIATE_TEST_SUITE_P(Touches, Discard,
                         testing::Values(DiscardCase{"TapAndYes", "tap 200 250", true, "popup_button_yes.png", 0, 0},
                                         DiscardCase{"TapAndNo", "tap 200 250", true, "popup_button_no.png", 1, 200},
                                         DiscardCase{"DragElevenPoints", "drag 200 250 211 250 0.05", false, "", 1,
                                                     211},
                                         DiscardCase{"DragTenPointsStillATap", "drag 200 250 210 250 0.05", true,
                                                     "popup_button_no.png", 1, 210}),
                         [](const testing::TestParamInfo<DiscardCase>& info) { return std::string(info.param.label); });

}  // namespace
