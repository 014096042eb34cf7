// The farm tutorial played by the game binary: what shows each step, what closing it
// stores and points at, and how the steps wait for other popups (and the back key
// for them).
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FarmRun.h"
#include "engine/app/Application.h"
#include "farm/BonusPop.h"
#include "farm/FarmItems.h"
#include "farm/GameLayer.h"
#include "farm/PigStatusPop.h"
#include "farm/UnchiRules.h"
#include "shell/ExitConfirmPop.h"
#include "shell/MenuBar.h"
#include "store/Util.h"

namespace {

using nlohmann::json;

// The tags come from the game's own classes, so a lookup in a dump follows any change of a tag
// there.
constexpr int kTutorialTag = GameLayer::kTutorialTag;
constexpr int kMenuPointerTag = GameLayer::kMenuPointerTag;
constexpr int kFoodPointerTag = GameLayer::kFoodPointerTag;
constexpr int kDroppingPointerTag = GameLayer::kDroppingPointerTag;
constexpr int kVaccinePointerTag = GameLayer::kVaccinePointerTag;
constexpr int kPigPointerTag = GameLayer::kPigPointerTag;
constexpr int kStatusPopTag = PigStatusPop::kTag;
constexpr int kFoodPopupTag = GameLayer::kFoodPopupTag;
constexpr int kBonusPopTag = BonusPop::kTag;
constexpr int kExitPopTag = ExitConfirmPop::kTag;
constexpr int kMenuBarTag = MenuBar::kTag;
constexpr int kCenterButtonTag = MenuBar::kCenterTag;
constexpr int kFirstDroppingTag = UnchiRules::kFirstTag;
constexpr int kVaccineIconTag = GameLayer::kVaccineIconTag;
constexpr int kVaccineItem = FarmItems::kVaccine;
// Seconds, negated and handed to clockPlus for a last login before the start. A day back makes the
// login bonus due, while a minute back lets a test start without that popup.
constexpr double kDay = 24 * 3600;
constexpr double kMinute = 60;

// Through the center and back: a new farm. `centerStep`: the center shows a step
// of its own first, closed here.
std::string farmAgain(bool centerStep) {
  // Each command ends with its own newline, so pieces of script can be joined freely. The half
  // second after each menu press gives the scene change time to finish before the next command.
  return std::string("press menu_1_1.png\nwait 0.5\n") + (centerStep ? "press popup_button_ok.png\nwait 0.1\n" : "") +
         "press menu_2_1.png\nwait 0.5\n";
}

// Searches the node itself, then its children at any depth, and stops at the first match. A node
// without text counts as empty. The node must be an object, since value() throws on a null one, so
// callers check a looked-up child first.
bool showsText(const json& node, const std::string& part) {
  if (node.value("text", "").find(part) != std::string::npos) return true;
  for (const json& child : node.value("children", json::array()))
    if (showsText(child, part)) return true;
  return false;
}

// The same walk as showsText, but the whole frame name must match, so "ticket1.png" is not found
// in a longer name.
bool showsFrame(const json& node, const std::string& frame) {
  if (node.value("frame", "") == frame) return true;
  for (const json& child : node.value("children", json::array()))
    if (showsFrame(child, frame)) return true;
  return false;
}

// The step's popup shows a part of its text.
void expectStep(const json& dump, const std::string& text) {
  // The null check has to come first, because the text search would throw on a missing popup. The
  // ASSERT leaves only this helper, so the calling test goes on with its other checks.
  const json popup = childTagged(dump, kTutorialTag);
  ASSERT_FALSE(popup.is_null()) << "no tutorial popup, expected \"" << text << "\"";
  EXPECT_TRUE(showsText(popup, text)) << text;
}

// Turns a dumped node into a tap at its own position. The node must hold numeric x and y, so a
// null result of a lookup may not be passed in.
std::string tapLine(const json& node) {
  std::ostringstream line;
  line << "tap " << node["x"].get<double>() << " " << node["y"].get<double>() << "\n";
  return line.str();
}

// A first run says where pig 1 stands after `script`; the stage's clock makes the
// second run repeat it.
template <typename Prepare>
json pigAfter(Prepare prepare, const std::string& script) {
  // The probe plays on data of its own, so nothing it stores reaches the run that is really
  // tested. The caller must prepare that second run with the same function, or the pig may stand
  // elsewhere.
  FarmData data;
  prepare(data);
  FarmRun probe(data);
  // An EXPECT, because gtest's ASSERT macros return without a value and so cannot be used in a
  // function that returns one.
  EXPECT_EQ(probe.run(script + "dump probe.json\n"), 0);
  return childTagged(probe.dump("probe.json"), 1);
}

// Looks at direct children only and keeps their order in the dump. The step test depends on that
// order when it compares the labels with the text parts one by one.
std::vector<json> childrenOfKind(const json& node, const std::string& kind) {
  std::vector<json> found;
  for (const json& child : node.value("children", json::array()))
    if (child.value("kind", "") == kind) found.push_back(child);
  return found;
}

// Gives the first direct child sprite that shows the popup's background, or a null json when there
// is none.
json popupPicture(const json& popup) {
  for (const json& sprite : childrenOfKind(popup, "sprite"))
    if (sprite.value("frame", "") == "popupA.png") return sprite;
  return json();
}

// Step 2 has several parts in Japanese and one in English.
TEST(FarmTutorial, SeveralPartsAreLinesUnderTheFarmerOnePartIsOneLabelOnALargerPopup) {
  // Each language gets its own data and its own game run, so the two popups differ only by
  // language. The popup is copied out of the dump before the run ends.
  const auto stepTwo = [](const std::string& language) {
    FarmData data;
    data.settings(FarmData::clockPlus(-kMinute), {{"tutorial_step", 2}});
    FarmRun run(data, FarmData::kClock, language);
    EXPECT_EQ(run.run("wait 0.1\ndump step.json\n"), 0);
    return childTagged(run.dump("step.json"), kTutorialTag);
  };
  const json ja = stepTwo("ja");
  ASSERT_FALSE(ja.is_null());
  // Read with the packaged files the run used.
  const std::vector<std::string> parts = Util::split(Util::getTutorialText(2, eng::kLanguageJapanese), '/');
  // With fewer than two parts the spacing check below would have nothing to compare. It also makes
  // sure that lines.front() exists once the label count has matched.
  ASSERT_GE(parts.size(), 2u);
  const std::vector<json> lines = childrenOfKind(ja, "label");
  ASSERT_EQ(lines.size(), parts.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["text"], parts[i]);
    EXPECT_EQ(lines[i]["font_size"], 12);
    if (i > 0) {
      // The y axis points up, so each line lies 16 below the one before and the difference is
      // positive.
      EXPECT_NEAR(lines[i - 1]["y"].get<double>() - lines[i]["y"].get<double>(), 16, 0.01);
    }
  }
  const std::vector<json> farmers = childrenOfKind(ja, "sprite");
  bool farmerAbove = false;
  for (const json& sprite : farmers)
    farmerAbove = farmerAbove || (sprite["frame"] == "ojisan_tutorial.png" && sprite["y"] > lines.front()["y"]);
  // One farmer sprite higher than the first line is enough. The other sprites, such as the popup's
  // background, are passed over by their frame name.
  EXPECT_TRUE(farmerAbove);

  const json en = stepTwo("en");
  ASSERT_FALSE(en.is_null());
  const std::vector<json> label = childrenOfKind(en, "label");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0]["font_size"], 14);
  EXPECT_EQ(label[0]["text"], Util::getTutorialText(2, eng::kLanguageEnglish));
  // The Japanese popup serves as the plain size, so no width is written down here: the English one
  // must be 1.3 times as wide, give or take half a point.
  const double plainWidth = popupPicture(ja)["box"]["width"];
  EXPECT_NEAR(popupPicture(en)["box"]["width"].get<double>(), plainWidth * 1.3, 0.5);
}

TEST(FarmTutorial, StepThreeFollowsAClosedStatusPopupAndPointsAtTheFoodButtons) {
  // Used for the probe and for the tested run alike. Both then start from the same pig and clock,
  // so the tap lands where the probe saw the pig.
  const auto prepare = [](FarmData& data) {
    data.pig(1, 700);
    data.settings(FarmData::clockPlus(-60), {{"tutorial_step", 3}});
  };
  const json pig = pigAfter(prepare, "wait 0.1\n");
  FarmData data;
  prepare(data);
  FarmRun run(data);
  // The order matters: the first tap opens the pig's status popup, the second closes it, and only
  // then may step 3 appear. Its OK button brings the pointer, and answering the food purchase with
  // "no" must be enough to remove it.
  ASSERT_EQ(run.run("wait 0.1\n" + tapLine(pig) +
                    "wait 0.5\ndump status.json\n"
                    "tap 160 284\nwait 0.2\ndump step.json\n"
                    "press popup_button_ok.png\nwait 0.1\ndump closed.json\n"
                    "press ficon_01_1.png\nwait 0.1\npress popup_button_no.png\nwait 0.1\ndump answered.json\n"),
            0);
  const json status = run.dump("status.json");
  EXPECT_FALSE(childTagged(status, kStatusPopTag).is_null());
  // Both popups are looked for in both dumps: here the status popup is up without the step, and
  // after the second tap it is the other way round.
  EXPECT_TRUE(childTagged(status, kTutorialTag).is_null());
  EXPECT_TRUE(childTagged(run.dump("step.json"), kStatusPopTag).is_null());
  expectStep(run.dump("step.json"), "how full it is");

  const json closed = run.dump("closed.json");
  EXPECT_TRUE(childTagged(closed, kTutorialTag).is_null());
  const json pointer = childTagged(closed, kFoodPointerTag);
  ASSERT_FALSE(pointer.is_null());
  EXPECT_EQ(pointer["frame"], "arrowtutorial.png");
  EXPECT_EQ(pointer["x"], 20);
  EXPECT_EQ(pointer["y"], 100);
  // Above the food buttons, pointing down at them as the picture does.
  EXPECT_EQ(pointer.value("rotation", 0.0), 0.0);
  // Answering a food purchase takes it away.
  EXPECT_TRUE(childTagged(run.dump("answered.json"), kFoodPointerTag).is_null());
  EXPECT_EQ(run.settings()["tutorial_step"], 4);
}

TEST(FarmTutorial, AMealShowsStepFourThenFiveThenTheTicketOfSix) {
  // A bought food carried onto the hungry pig; the meal ends about two seconds later.
  const std::string buyAndCarry = "wait 0.1\npress ficon_01_1.png\nwait 0.1\npress popup_button_yes.png\nwait 0.1\n";
  const auto prepare = [](FarmData& data) {
    data.pig(1, 700);
    // Starting with 4 tickets tells giving from adding: step 6 must leave exactly 1, where adding
    // one would leave 5.
    data.settings(FarmData::clockPlus(-60), {{"tutorial_step", 4}, {"nomal_chiket", 4}});
  };
  // The probe's extra second matches the 1 that ends the drag line, so the food is let go where
  // the pig stands at that moment and not where it stood when the drag began.
  const json pig = pigAfter(prepare, buyAndCarry + "wait 1\n");
  FarmData data;
  prepare(data);
  FarmRun run(data);
  std::ostringstream carry;
  carry << "drag 160 284 " << pig["x"].get<double>() << " " << pig["y"].get<double>() << " 1\n";
  // The settings are saved after each closed popup, because the final ones alone could not show
  // when the step number moved or when the ticket was given.
  ASSERT_EQ(run.run(buyAndCarry + carry.str() +
                    "wait 2.5\ndump step4.json\n"
                    "press popup_button_ok.png\nwait 0.1\ndump step5.json\nsettings after4.json\n"
                    "press popup_button_ok.png\nwait 0.1\ndump step6.json\nsettings after5.json\n"
                    "press popup_button_ok.png\nwait 0.1\ndump closed.json\n"),
            0);
  expectStep(run.dump("step4.json"), "Well eaten!");
  expectStep(run.dump("step5.json"), "Pigs grow with time");
  EXPECT_EQ(run.settings("after4.json")["tutorial_step"], 5);

  const json ticket = childTagged(run.dump("step6.json"), kTutorialTag);
  ASSERT_FALSE(ticket.is_null());
  EXPECT_TRUE(showsFrame(ticket, "ticket1.png"));
  EXPECT_TRUE(showsText(ticket, "You received\nNormal Hunting Ticket x 1!"));
  EXPECT_FALSE(showsFrame(ticket, "ojisan_tutorial.png"));
  // The ticket is given, not added; the step stays for the center to move on.
  EXPECT_EQ(run.settings("after5.json")["nomal_chiket"], 1);
  // Closing step 5 stores 6, and closing the popup of step 6 leaves it at 6. The check after the
  // whole run below proves the second half.
  EXPECT_EQ(run.settings("after5.json")["tutorial_step"], 6);
  EXPECT_EQ(run.settings()["nomal_chiket"], 1);
  EXPECT_EQ(run.settings()["tutorial_step"], 6);

  // Closed: a pointer 40 points under the menu bar's centre line, below the center button.
  const json closed = run.dump("closed.json");
  EXPECT_TRUE(childTagged(closed, kTutorialTag).is_null());
  const json pointer = childTagged(closed, kMenuPointerTag);
  const json bar = childTagged(closed, kMenuBarTag);
  ASSERT_FALSE(pointer.is_null());
  ASSERT_FALSE(bar.is_null());
  EXPECT_EQ(pointer["y"].get<double>(), bar["y"].get<double>() - 40);
  // Under the bar, turned to point up at it.
  EXPECT_EQ(pointer["rotation"], 180);
  // The x comparison sits inside the loop and would be skipped in silence if no button had the
  // tag. Counting the matches and asking for exactly one rules that out.
  int centerButtons = 0;
  for (const json& button : bar.value("children", json::array())) {
    if (button.value("tag", 0) != kCenterButtonTag) continue;
    ++centerButtons;
    EXPECT_EQ(pointer["x"], button["x"]);
  }
  EXPECT_EQ(centerButtons, 1);
}

// One restart: the stored step, a part of the text it must show, and the step number expected
// after its popup is closed. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct RestartCase {
  const char* name;
  int storedStep;         // what a game ended under the popup left behind
  const char* firstText;  // the step shown again at the next start
  int afterFirst;         // "tutorial_step" once it is closed
};

class RestartUnderAStep : public testing::TestWithParam<RestartCase> {};

// A step the farm shows only while its popup is up shows again after a restart, and
// its chain goes on from there.
TEST_P(RestartUnderAStep, ShowsTheStepThatWasDue) {
  FarmData data;
  data.pig(1, 700);
  data.settings(FarmData::clockPlus(-60), {{"tutorial_step", GetParam().storedStep}, {"nomal_chiket", 0}});
  FarmRun run(data);
  // The second dump is taken after the first popup is closed. A tutorial popup found there must be
  // the next step's, which shows that the chain went on by itself.
  ASSERT_EQ(run.run("wait 0.2\ndump first.json\npress popup_button_ok.png\nwait 0.1\ndump next.json\n"
                    "settings after.json\n"),
            0);
  expectStep(run.dump("first.json"), GetParam().firstText);
  EXPECT_EQ(run.settings("after.json")["tutorial_step"], GetParam().afterFirst);
  EXPECT_FALSE(childTagged(run.dump("next.json"), kTutorialTag).is_null()) << "the chain stopped";
}

// Both rows move on by one: a stored 5 becomes 6 and a stored 9 becomes 10 when the popup closes.
INSTANTIATE_TEST_SUITE_P(Steps, RestartUnderAStep,
                         testing::Values(RestartCase{"StepFive", 5, "Pigs grow with time", 6},
                                         RestartCase{"TheHuntsLastStep", 9, "That was your first hunt!", 10}),
                         [](const auto& info) { return std::string(info.param.name); });

// No meal is eaten in this run. Closing step 5 must lead to the ticket popup all the same, and the
// count goes from 0 to 1 while that popup is still open.
TEST(FarmTutorial, AfterARestartUnderStepFiveTheTicketOfSixIsGiven) {
  FarmData data;
  data.pig(1, 700);
  data.settings(FarmData::clockPlus(-60), {{"tutorial_step", 5}, {"nomal_chiket", 0}});
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 0.2\npress popup_button_ok.png\nwait 0.1\ndump step6.json\n"), 0);
  const json ticket = childTagged(run.dump("step6.json"), kTutorialTag);
  ASSERT_FALSE(ticket.is_null());
  EXPECT_TRUE(showsFrame(ticket, "ticket1.png"));
  EXPECT_EQ(run.settings()["nomal_chiket"], 1);
}

TEST(FarmTutorial, AStepAtCreationComesFirstAndTheBonusesWaitForTheNextCreation) {
  FarmData data;
  // Several things are due at once: step 0, the login bonus from a day's absence, and the rewards
  // set by the other keys. Only the tutorial step may show on this first farm.
  data.settings(FarmData::clockPlus(-kDay), {{"tutorial_step", 0},
                                             {"owabi_val", 100},
                                             {"owabi_id", "point"},
                                             {"owabi_comment", "Sorry/for the wait"},
                                             {"ranker_rank", 3}});
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 0.1\ndump first.json\nsettings first_settings.json\n"
                    "press popup_button_ok.png\nwait 0.1\ndump closed.json\n" +
                    farmAgain(true) + "dump again.json\n"),
            0);
  const json first = run.dump("first.json");
  expectStep(first, "Welcome to Hogmire");
  EXPECT_TRUE(childTagged(first, kBonusPopTag).is_null());
  const json pending = run.settings("first_settings.json");
  // The login is already counted while the step is up. What waits is the bonus popup and the
  // rewards, whose flags are still unset below.
  EXPECT_EQ(pending["login_bool"], true);
  EXPECT_EQ(pending["login_count"], 1);
  // Comparing with "not true" accepts a key that is missing as well as one stored as false.
  EXPECT_NE(pending.value("isOwabiGet", false), true);
  EXPECT_NE(pending.value("isPaperBonusGet", false), true);
  EXPECT_EQ(pending.value("rare_chiket", 0), 0);

  // Closing the step must not let the bonus in on the same farm. Only the menu pointer follows,
  // and the bonus has to wait for a new farm.
  EXPECT_TRUE(childTagged(run.dump("closed.json"), kBonusPopTag).is_null());
  EXPECT_FALSE(childTagged(run.dump("closed.json"), kMenuPointerTag).is_null());
  // The next farm shows the first of them.
  EXPECT_EQ(run.scenes().back(), "GameLayer");
  EXPECT_FALSE(childTagged(run.dump("again.json"), kBonusPopTag).is_null());
}

TEST(FarmTutorial, OfTwoSideStepsDueAtOneCreationTheSecondWaitsForTheNext) {
  FarmData data;
  data.pig(1, 700);
  // The shipped pig makes the shipping step due and the vaccine item makes the vaccine step due.
  // With both present at one creation, the test can see which comes first.
  data.shippedPig(1, 500);
  data.item(kVaccineItem);
  data.settings(FarmData::clockPlus(-60), {{"tutorial_step", 11}});
  FarmRun run(data);
  // The farm is left and built again between the two steps, and at step 11 the center has no popup
  // of its own to close. The touch at the end falls on the vaccine icon and must remove its
  // pointer.
  ASSERT_EQ(run.run("wait 0.1\ndump first.json\npress popup_button_ok.png\nwait 0.1\ndump closed.json\n"
                    "settings closed_settings.json\n" +
                    farmAgain(false) +
                    "dump again.json\npress popup_button_ok.png\nwait 0.1\ndump vaccine.json\n"
                    "down 20 504\nup 20 504\nwait 0.1\ndump touched.json\n"),
            0);
  expectStep(run.dump("first.json"), "Congratulations on your first shipment");
  const json closed = run.dump("closed.json");
  EXPECT_TRUE(childTagged(closed, kTutorialTag).is_null());
  ASSERT_FALSE(childTagged(closed, kMenuPointerTag).is_null());
  EXPECT_EQ(childTagged(closed, kMenuPointerTag)["x"], 200);
  EXPECT_EQ(run.settings("closed_settings.json")["zukan_tutorial"], true);
  // Only the step that was shown is marked as done. If both flags were set here, the vaccine step
  // would be lost on the next farm.
  EXPECT_NE(run.settings("closed_settings.json").value("wakuchin_tutorial", false), true);

  expectStep(run.dump("again.json"), "You have a vaccine");
  const json vaccine = run.dump("vaccine.json");
  const json pointer = childTagged(vaccine, kVaccinePointerTag);
  const json icon = childTagged(vaccine, kVaccineIconTag);
  ASSERT_FALSE(pointer.is_null());
  ASSERT_FALSE(icon.is_null());
  EXPECT_EQ(pointer["x"], icon["x"]);
  EXPECT_EQ(pointer["y"].get<double>(), icon["y"].get<double>() - 30);
  EXPECT_TRUE(childTagged(run.dump("touched.json"), kVaccinePointerTag).is_null());
  EXPECT_EQ(run.settings()["wakuchin_tutorial"], true);
  // Side steps keep flags of their own and leave the main step number alone, so it is still 11
  // after both.
  EXPECT_EQ(run.settings()["tutorial_step"], 11);
}

TEST(FarmTutorial, TheDroppingsStepWaitsForTheBonusPopupAndPointsAtTheDropping) {
  FarmData data;
  data.pig(1, 700);
  data.unchi(1, 120, 200);
  // Two popups are due: the login bonus from a day's absence and the droppings step from its unset
  // flag. The bonus comes first, and the step appears only after it is closed.
  data.settings(FarmData::clockPlus(-kDay), {{"unchi_tutorial", false}});
  FarmRun run(data);
  ASSERT_EQ(run.run("wait 0.2\ndump bonus.json\npress popupA.png\nwait 0.1\ndump step.json\n"
                    "press popup_button_ok.png\nwait 0.1\ndump closed.json\n"),
            0);
  const json bonus = run.dump("bonus.json");
  EXPECT_FALSE(childTagged(bonus, kBonusPopTag).is_null());
  EXPECT_TRUE(childTagged(bonus, kTutorialTag).is_null());
  expectStep(run.dump("step.json"), "Oops, droppings!");

  const json closed = run.dump("closed.json");
  const json dropping = childTagged(closed, kFirstDroppingTag);
  const json pointer = childTagged(closed, kDroppingPointerTag);
  ASSERT_FALSE(dropping.is_null());
  ASSERT_FALSE(pointer.is_null());
  EXPECT_EQ(pointer["x"], dropping["x"]);
  // The arrow sits 30 above the dropping and is not turned, so it points down at it.
  EXPECT_EQ(pointer["y"].get<double>(), dropping["y"].get<double>() + 30);
  EXPECT_EQ(pointer.value("rotation", 0.0), 0.0);
  EXPECT_EQ(run.settings()["unchi_tutorial"], true);
}

TEST(FarmTutorial, CleaningTheDroppingTakesItsPointerAway) {
  const auto prepare = [](FarmData& data) {
    data.pig(1, 700);
    data.unchi(1, 120, 200);
    data.settings(FarmData::clockPlus(-60), {{"unchi_tutorial", false}});
  };
  // A first run finds the dropping's place on screen. It gets separate data, so the tested run
  // still starts with the step due and the dropping uncleaned.
  FarmData probeData;
  prepare(probeData);
  FarmRun probe(probeData);
  ASSERT_EQ(probe.run("wait 0.1\ndump probe.json\n"), 0);
  const json dropping = childTagged(probe.dump("probe.json"), kFirstDroppingTag);
  ASSERT_FALSE(dropping.is_null());

  FarmData data;
  prepare(data);
  FarmRun run(data);
  // The OK press must come before the tap, since the pointer exists only once the popup is closed.
  // The dump in between proves that it was there to be taken away.
  ASSERT_EQ(run.run("wait 0.1\npress popup_button_ok.png\nwait 0.1\ndump pointed.json\n" + tapLine(dropping) +
                    "wait 0.5\ndump cleaned.json\n"),
            0);
  EXPECT_FALSE(childTagged(run.dump("pointed.json"), kDroppingPointerTag).is_null());
  EXPECT_TRUE(childTagged(run.dump("cleaned.json"), kDroppingPointerTag).is_null());
  EXPECT_TRUE(childTagged(run.dump("cleaned.json"), kFirstDroppingTag).is_null());
}

TEST(FarmTutorial, APigGrownUpWhileAwayShowsTheShippingStepAndIsFollowedByItsPointer) {
  FarmData data;
  // Breed 1 lives four hours: this piglet is grown by the time the farm opens.
  data.pig(1, 703, FarmData::clockPlus(-5 * 3600));
  data.settings(FarmData::clockPlus(-60), {{"shipment_tutorial", false}});
  FarmRun run(data);
  // The three seconds give the pig time to walk. A pointer placed once and never moved would be
  // left behind by the last dump.
  ASSERT_EQ(run.run("wait 0.1\ndump step.json\npress popup_button_ok.png\nwait 3\ndump later.json\n"), 0);
  expectStep(run.dump("step.json"), "Your pig is all grown up");
  const json later = run.dump("later.json");
  const json pig = childTagged(later, 1);
  const json pointer = childTagged(later, kPigPointerTag);
  ASSERT_FALSE(pointer.is_null());
  EXPECT_EQ(pointer.value("rotation", 0.0), 0.0);
  // It keeps to the walking pig, within a frame's step.
  EXPECT_NEAR(pointer["x"].get<double>(), pig["x"].get<double>(), 2);
  EXPECT_NEAR(pointer["y"].get<double>(), pig["y"].get<double>() + 40, 2);
  EXPECT_EQ(run.settings()["shipment_tutorial"], true);
}

// One state of the tutorial: the main step, whether the shipping step is already done, and whether
// droppings may then appear.
struct QuietCase {
  const char* name;
  int step;
  bool shipmentDone;
  bool droppings;
};

class DroppingsDuringTheTutorial : public testing::TestWithParam<QuietCase> {};

// Five hours away would leave droppings for every pig; ten minutes of play more.
TEST_P(DroppingsDuringTheTutorial, NoneUntilStepTenOrTheFirstShipment) {
  FarmData data;
  for (int i = 0; i < 3; ++i) data.pig(1, 700);
  // That is 17970 seconds, or 4 hours, 59 minutes and 30 seconds, so the catch-up at the start has
  // four whole hours to draw for.
  data.settings(FarmData::clockPlus(-5 * 3600 + 30),
                {{"tutorial_step", GetParam().step}, {"shipment_tutorial", GetParam().shipmentDone}});
  FarmRun run(data);
  // The ten minutes of play matter too: droppings made while the farm runs must be held back just
  // like those caught up at its start.
  ASSERT_EQ(run.run("wait 600\n"), 0);
  const int droppings = data.scalar("SELECT COUNT(*) FROM unchi_data");
  if (GetParam().droppings)
    EXPECT_GT(droppings, 0);
  else
    EXPECT_EQ(droppings, 0);
}

// The first and last rows share step 4 and differ only in the shipment flag, so that flag alone is
// enough to let droppings appear.
INSTANTIATE_TEST_SUITE_P(Steps, DroppingsDuringTheTutorial,
                         testing::Values(QuietCase{"WaitingForAMeal", 4, false, false},
                                         QuietCase{"PastStepTen", 11, false, true},
                                         QuietCase{"AfterTheFirstShipment", 4, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// One popup and how to handle it: the time since the last login and the extra settings decide what
// shows at the start, "open" may be empty when that is enough, and "close" is the script that ends
// the popup.
struct BackKeyCase {
  const char* name;
  double loginAgo;
  json extra;
  std::string open;  // what puts the popup up, after the scene's own
  int popupTag;
  std::string close;
};

class BackKeyOverAPopup : public testing::TestWithParam<BackKeyCase> {};

constexpr int kFoodButtonsTag = GameLayer::kFoodButtonsTag;

// The exit question opens over whatever popup is up; "no" leaves that popup as it was,
// food buttons still off, and it closes as usual afterwards.
TEST_P(BackKeyOverAPopup, OpensTheQuestionAndNoHandsThePopupBack) {
  FarmData data;
  data.pig(1, 700);
  data.settings(FarmData::clockPlus(-GetParam().loginAgo), GetParam().extra);
  FarmRun run(data);
  // The back key is pressed twice on purpose: the second press must not stack another question on
  // the first. The last press, after the popup is closed, shows that the question can still be
  // asked again.
  const int code = run.run("wait 0.2\n" + GetParam().open + "back\nback\nwait 0.1\ndump over.json\n" +
                           "press popup_button_no.png\nwait 0.1\ndump kept.json\n" + GetParam().close +
                           "wait 0.1\ndump closed.json\nback\nwait 0.1\ndump asked.json\n");
  ASSERT_EQ(code, 0);
  const json over = run.dump("over.json");
  EXPECT_FALSE(childTagged(over, GetParam().popupTag).is_null());
  EXPECT_EQ(childrenTagged(over, kExitPopTag).size(), 1u);
  const json kept = run.dump("kept.json");
  EXPECT_FALSE(childTagged(kept, GetParam().popupTag).is_null());
  EXPECT_TRUE(childTagged(kept, kExitPopTag).is_null());
  // Food buttons that came back on here would let a purchase start under the popup that is still
  // up. They return only when that popup itself is closed.
  EXPECT_EQ(findTagged(kept, kFoodButtonsTag)["enabled"], false);
  const json closed = run.dump("closed.json");
  EXPECT_TRUE(childTagged(closed, GetParam().popupTag).is_null());
  EXPECT_EQ(findTagged(closed, kFoodButtonsTag)["enabled"], true);
  EXPECT_EQ(childrenTagged(run.dump("asked.json"), kExitPopTag).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Popups, BackKeyOverAPopup,
    testing::Values(
        BackKeyCase{"LoginBonus", kDay, json::object(), "", kBonusPopTag, "press popupA.png\n"},
        BackKeyCase{"TutorialStep", kMinute, {{"tutorial_step", 2}}, "", kTutorialTag, "press popup_button_ok.png\n"},
        BackKeyCase{"FoodPurchase", kMinute, json::object(), "press ficon_01_1.png\nwait 0.1\n", kFoodPopupTag,
                    "press popup_button_no.png\n"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
