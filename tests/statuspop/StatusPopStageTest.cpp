/*
 * Plays the game binary on prepared farms and checks the status popup, shipping and vaccinating by
 * what is on screen and what is stored. Each test passes a recipe for the farm to tapPig,
 * pigToTruck or vaccineToPig, which wrap it in a DragPlan for playWhenCalm. The gesture comes
 * first, then "dragged.json" to confirm where the pig is, then the test's own script with its
 * waits, presses and dumps. The checks look up nodes by tag in those dumps, and read settings.json
 * or the farm's rows for what was saved.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FarmStage.h"
#include "farm/GameLayer.h"
#include "farm/PigStatusPop.h"
#include "farm/ShipDialog.h"
#include "farm/VaccineDialog.h"
#include "server/ErrPop.h"
#include "store/Util.h"

namespace {

constexpr int kStatusPop = PigStatusPop::kTag;
constexpr int kShipDialog = ShipDialog::kTag;
constexpr int kVaccineDialog = VaccineDialog::kTag;
constexpr int kVaccineMark = VaccineDialog::kMarkTag;
constexpr int kErrPop = ErrPop::kTag;
constexpr int kTruck = GameLayer::kTruckTag;
constexpr int kVaccineIcon = GameLayer::kVaccineIconTag;
constexpr int kTruckZ = GameLayer::kTruckZ;
const Point kTruckAt{250, 430};
// Both the start of the vaccine drag and the spot where a refused vaccine must lie again.
const Point kVaccineHome{20, 504};

using Recipe = std::function<void(FarmStage&)>;

// A farm with one pig; `extra` adds to it (items, a stored vaccination).
Recipe onePig(int bType, int nType, const std::string& arrival = FarmStage::kClock,
              std::function<void(FarmStage&, int)> extra = {}) {
  // Captures by value because the recipe outlives this call: playWhenCalm runs it once for the
  // looks and again for each moment it tries, up to 13 times.
  return [=](FarmStage& farm) {
    farm.settings();
    const int no = farm.pig(bType, nType, arrival);
    if (extra) extra(farm, no);
  };
}

// The expected place for gestures that must leave the pig where it stood: a tap, and the vaccine
// being dragged to it.
Point same(Point pig) { return pig; }

// Taps pig 1 and lets `after` run.
Played tapPig(const Recipe& recipe, const std::string& after, const std::string& language = "en") {
  return playWhenCalm(
      {recipe, language, "", 1, [after](Point pig) { return tapLine(pig) + "dump dragged.json\n" + after; }, same});
}

// Drags pig 1 onto the truck and lets `after` run.
Played pigToTruck(const Recipe& recipe, const std::string& after) {
  // The expected point ignores where the pig began, since a held pig ends on the truck from
  // anywhere. One that walked off before the finger came down is found elsewhere, and the next
  // moment is tried.
  return playWhenCalm({recipe, "en", "", 1,
                       [after](Point pig) { return dragLine(pig, kTruckAt, 0.3) + "dump dragged.json\n" + after; },
                       [](Point) { return kTruckAt; }});
}

// Drags the vaccine icon onto pig 1, which must stay put meanwhile.
Played vaccineToPig(const Recipe& recipe, const std::string& after) {
  // The drag aims at where the pig stood when it began and takes a full second, so a pig that sets
  // off in that time fails the check and a later moment is used.
  return playWhenCalm({recipe, "en", "", 1,
                       [after](Point pig) { return dragLine(kVaccineHome, pig, 1) + "dump dragged.json\n" + after; },
                       same});
}

// --- The popup -----------------------------------------------------------------

struct LanguageCase {
  const char* language;
  const char* contagion;
  const char* clock;
};

class StatusPopLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(StatusPopLanguage, SickPigWarnsOfContagion) {
  const Played sick = tapPig(onePig(901, 901), "wait 0.5\ndump pop.json\n", GetParam().language);
  // Must be an ASSERT: `run` is null after a failed play, and the next line dereferences it.
  ASSERT_TRUE(sick.run);
  EXPECT_TRUE(containsText(labelsOfChild(sick.run->output("pop.json"), kStatusPop), GetParam().contagion));
}

// The tap comes as the farm script starts; the popup opens 0.1 s later.
TEST_P(StatusPopLanguage, ClockOfAPigThatArrivedThreeHoursFourMinutesFiveSecondsAgo) {
  const double ago = 3 * 3600 + 4 * 60 + 5;
  // Arrival is 4 - 11045 = -11041 s from kClock, that is 08:55:59, so at the script's start,
  // 12:00:04, the pig is exactly 3 h 4 min 5 s old. With a tap at that instant the first dump
  // comes half a second later, still within second 05, and the second dump one second after that,
  // in second 06.
  const Played pig = tapPig(onePig(1, 701, FarmStage::clockPlus(FarmStage::kStartup - ago)),
                            "wait 0.5\ndump pop.json\nwait 1\ndump later.json\n", GetParam().language);
  ASSERT_TRUE(pig.run);
  EXPECT_TRUE(containsText(labelsOfChild(pig.run->output("pop.json"), kStatusPop), GetParam().clock));
  // The clock runs while the popup is open.
  EXPECT_FALSE(containsText(labelsOfChild(pig.run->output("later.json"), kStatusPop), GetParam().clock));
}

INSTANTIATE_TEST_SUITE_P(Languages, StatusPopLanguage,
                         testing::Values(LanguageCase{"en", "Contagion Warning", "3h04m05s"},
                                         LanguageCase{"ja", "他の豚に移っちまうぞ。", "3時間04分05秒"}));

TEST(StatusPop, OldPigGetsOneOfTheTwoOldPigComments) {
  const Played old = tapPig(onePig(900, 900), "wait 0.5\ndump pop.json\n");
  ASSERT_TRUE(old.run);
  const auto labels = labelsOfChild(old.run->output("pop.json"), kStatusPop);
  // The test does not control which of the two comments the game picks, so either one passes.
  EXPECT_TRUE(containsText(labels, "Who will want this pig?") || containsText(labels, "Almost forgot ya"));
}

// Pictures and labels under a node, depth first.
void collect(const nlohmann::json& node, std::vector<std::string>& frames, std::vector<nlohmann::json>& labels) {
  // A popup that never opened arrives here as null and leaves both lists empty, so the counts
  // below fail instead of the JSON access.
  if (!node.is_object()) return;
  if (node.contains("frame")) frames.push_back(node.value("frame", ""));
  if (node.value("kind", "") == "label") labels.push_back(node);
  for (const auto& child : node.value("children", nlohmann::json::array())) collect(child, frames, labels);
}

TEST(StatusPop, ShowsThePigItsMeterStarsMarkGrazingAndTheFarmer) {
  const Played pig = tapPig(onePig(1, 1, FarmStage::kClock,
                                   [](FarmStage&, int no) {
                                     // These Util calls name no farm; they reach this one because
                                     // farm.pig has just made its store the current one.
                                     Util::changePigStatus(no);
                                     Util::changePigIsExer(no);
                                   }),
                            "wait 0.5\ndump pop.json\n");
  ASSERT_TRUE(pig.run);
  std::vector<std::string> frames;
  std::vector<nlohmann::json> labels;
  collect(childTagged(pig.run->output("pop.json"), kStatusPop), frames, labels);
  const auto count = [&frames](const std::string& name) { return std::count(frames.begin(), frames.end(), name); };
  EXPECT_EQ(count("pig001_1.png"), 1);
  // Pink Pig is of the commonest class; never fed, so its meter is nearly empty.
  EXPECT_EQ(count("star_1.png"), 1);
  // One star_1 and four star_2 make up a row of five.
  EXPECT_EQ(count("star_2.png"), 4);
  EXPECT_EQ(count("meterframe.png"), 1);
  EXPECT_EQ(count("graph_1.png"), 1);
  EXPECT_EQ(count("vaccine.png"), 1);
  EXPECT_EQ(count("ojicon.png"), 1);
  EXPECT_EQ(count("coment.png"), 1);
  bool grazedInRed = false, eatsAnything = false;
  for (const auto& label : labels) {
    // Text and colour must match on the same label, so a red label elsewhere does not count as the
    // grazing mark.
    grazedInRed |= label["text"] == "Grazed" && label["color"] == nlohmann::json::array({255, 0, 0});
    eatsAnything |= label["text"] == "Eats Anything";
  }
  EXPECT_TRUE(grazedInRed);
  EXPECT_TRUE(eatsAnything);
}

struct WeightCase {
  int nType;
  const char* line;
};

class ShownWeightStage : public testing::TestWithParam<WeightCase> {};

TEST_P(ShownWeightStage, StoredWeightTen) {
  // onePig keeps the default stored weight of 10, so only nType decides between 54 and 130, the
  // figures StatusContentTest expects from the content alone. Here they are read from the label on
  // screen.
  const Played pig = tapPig(onePig(1, GetParam().nType), "wait 0.5\ndump pop.json\n");
  ASSERT_TRUE(pig.run);
  EXPECT_TRUE(containsText(labelsOfChild(pig.run->output("pop.json"), kStatusPop), GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(Looks, ShownWeightStage,
                         testing::Values(WeightCase{701, "【Weight】54kg"}, WeightCase{1, "【Weight】130kg"}));

TEST(StatusPop, ATapOnThePopupClosesItAndTheFarmTakesTouchesAgain) {
  const Played pig = tapPig(onePig(1, 1), "wait 0.5\ntap 160 284\nwait 0.5\ndump closed.json\n");
  ASSERT_TRUE(pig.run);
  const auto closed = pig.run->output("closed.json");
  EXPECT_TRUE(childTagged(closed, kStatusPop).is_null());
  // play appends the line that writes this file to the end of the script, so an object here shows
  // that the run got that far after the popup closed.
  EXPECT_TRUE(pig.run->output("settings.json").is_object());
}

// --- Shipping --------------------------------------------------------------------

TEST(Shipping, APigletOnTheTruckIsRefusedWithCode2AndNothingIsStored) {
  const Played piglet = pigToTruck(onePig(1, 700), "wait 0.3\ndump refused.json\n");
  ASSERT_TRUE(piglet.run);
  const auto dump = piglet.run->output("refused.json");
  EXPECT_TRUE(containsText(labelsOfChild(dump, kErrPop), "You can't sell this piggy yet"));
  EXPECT_TRUE(childTagged(dump, kShipDialog).is_null());
  const auto settings = piglet.run->output("settings.json");
  // The default of 0 lets a key that was never written pass just like one stored as 0.
  EXPECT_EQ(settings.value("pigNo_key", 0), 0);
  EXPECT_EQ(settings.value("pigType_key", 0), 0);
  EXPECT_EQ(piglet.run->scenes().back(), "GameLayer");
}

TEST(Shipping, YesStoresThePigDrivesTheTruckOffAndOpensTheShipment) {
  // The timing is tight on both sides: 3.95 s after Yes the truck must be beyond x = 490, having
  // stood near 250, yet its scene must not have given way to the next one. The last second leaves
  // time for PigByeLayer to open.
  const Played adult = pigToTruck(onePig(1, 1),
                                  "wait 0.3\ndump asked.json\npress popup_button_yes.png\n"
                                  "wait 3.95\ndump driving.json\nwait 1\n");
  ASSERT_TRUE(adult.run);
  EXPECT_TRUE(containsText(labelsOfChild(adult.run->output("asked.json"), kShipDialog), "Pink Pig\nSelling it？"));
  const auto truck = childTagged(adult.run->output("driving.json"), kTruck);
  ASSERT_FALSE(truck.is_null());
  EXPECT_GT(truck["x"].get<double>(), 490);
  const auto settings = adult.run->output("settings.json");
  // The number is looked up by arrival text, just as farm.pig does it. The store still points at
  // the farm that was played, because that one was built last.
  EXPECT_EQ(settings.value("pigNo_key", 0), Util::getPigNo(FarmStage::kClock));
  EXPECT_EQ(settings.value("pigType_key", 0), 1);
  EXPECT_EQ(adult.run->scenes().back(), "PigByeLayer");
}

TEST(Shipping, NoPutsThePigBackOnTheFarm) {
  const Played adult = pigToTruck(onePig(1, 1), "wait 0.3\npress popup_button_no.png\nwait 0.5\ndump after.json\n");
  ASSERT_TRUE(adult.run);
  const auto dump = adult.run->output("after.json");
  EXPECT_TRUE(childTagged(dump, kShipDialog).is_null());
  const auto pig = childTagged(dump, 1);
  ASSERT_FALSE(pig.is_null());
  // The pig must be back behind the truck in drawing order; a z of kTruckZ - 1 or more fails.
  EXPECT_LT(pig["z"].get<int>(), kTruckZ - 1);
  EXPECT_EQ(adult.run->output("settings.json").value("pigNo_key", 0), 0);
}

// --- Vaccinating -----------------------------------------------------------------

int vaccineRows(const FarmStage& farm) {
  // Counts purchases of item 3, the vaccine. farm.items() reads the database anew, so rows removed
  // by the run are no longer counted.
  int rows = 0;
  for (const ItemRow& row : farm.items()) rows += row.itemNo == 3 ? 1 : 0;
  return rows;
}

TEST(Vaccinating, YesStoresTheStatusUsesUpTheVaccineAndShowsThePopupWithTheMark) {
  const Played pig = vaccineToPig(onePig(1, 1, FarmStage::kClock, [](FarmStage& farm, int) { farm.item(3); }),
                                  "wait 0.3\ndump asked.json\npress popup_button_yes.png\nwait 1\ndump done.json\n");
  ASSERT_TRUE(pig.run);
  EXPECT_TRUE(
      containsText(labelsOfChild(pig.run->output("asked.json"), kVaccineDialog), "Do you wish\nto vaccinate it?"));
  const auto dump = pig.run->output("done.json");
  // No tap is scripted after Yes, so the popup must have been opened by the vaccination itself.
  EXPECT_FALSE(childTagged(dump, kStatusPop).is_null());
  const auto mark = childTagged(dump, kVaccineMark);
  ASSERT_FALSE(mark.is_null());
  EXPECT_EQ(mark["frame"], "vaccine.png");
  EXPECT_TRUE(childTagged(dump, kVaccineIcon).is_null());
  // If the pig's row is gone, value_or compares a default row instead of dereferencing an empty
  // optional.
  EXPECT_EQ(pig.farm->pigRow(Util::getPigNo(FarmStage::kClock)).value_or(PigRow{}).status, 1);
  EXPECT_EQ(vaccineRows(*pig.farm), 0);
}

TEST(Vaccinating, AVaccinatedPigIsRefusedWithCode4AndTheVaccineStays) {
  const Played pig = vaccineToPig(onePig(1, 1, FarmStage::kClock,
                                         [](FarmStage& farm, int no) {
                                           farm.item(3);
                                           // Marks the pig as vaccinated before the game starts,
                                           // so the drag meets a stored status and not one set
                                           // during play.
                                           Util::changePigStatus(no);
                                         }),
                                  "wait 0.3\ndump refused.json\n");
  ASSERT_TRUE(pig.run);
  const auto dump = pig.run->output("refused.json");
  EXPECT_TRUE(containsText(labelsOfChild(dump, kErrPop), "Vaccinated"));
  const auto icon = childTagged(dump, kVaccineIcon);
  ASSERT_FALSE(icon.is_null());
  // The icon must return to its exact home, without the 1.5 points of slack that playWhenCalm
  // allows the pig.
  EXPECT_DOUBLE_EQ(icon["x"].get<double>(), kVaccineHome.x);
  EXPECT_DOUBLE_EQ(icon["y"].get<double>(), kVaccineHome.y);
  EXPECT_EQ(vaccineRows(*pig.farm), 1);
}

}  // namespace
