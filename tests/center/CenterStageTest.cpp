/*
 * Plays scripted sessions on the game through CenterStage and checks what they leave: node dumps,
 * stored settings and the pig records. A test first prepares the data folder through data() and
 * settings(), then calls run() once, and only after that reads output(), because the dumps come
 * from that run. Buttons are pressed by their picture name, and nodes are found again in a dump by
 * tag. Together the tests cover a purchase that succeeds, one that is refused after it was
 * confirmed, and ranks that are still locked.
 */
#include <gtest/gtest.h>

#include "CenterStage.h"
#include "store/Util.h"
#include "center/CenterLayer.h"
#include "server/ErrPop.h"

namespace {

using nlohmann::json;

// The tags are taken from the game's own classes, so a new number there reaches the findTagged
// calls without an edit here.
constexpr int kErrPopTag = ErrPop::kTag;
constexpr int kRankPopTag = CenterLayer::kRankPopTag;
constexpr int kBoughtPopTag = CenterLayer::kBoughtPopTag;
constexpr int kTutorialTag = CenterLayer::kTutorialTag;
constexpr int kPointLabelTag = CenterLayer::kPointLabelTag;
constexpr int kStep1ArrowTag = CenterLayer::kStep1ArrowTag;
constexpr int kRankMenuTag = CenterLayer::kRankMenuTag;
const json kRed = {255, 0, 0};

// The rank buttons menubar01 to menubar03 are pressed only after this step. The wait lets the page
// arrive before the next command runs.
const std::string kOpenPiglets = "press titlebar01_1.png\nwait 0.7\n";

// A dump without the label gives a null node, and value() on null throws, so the test then stops
// with an exception. The empty default only covers a node that has no text field.
std::string pointsShown(const json& dump) { return findTagged(dump, kPointLabelTag).value("text", ""); }

// One row per language. tutorialLine need only occur somewhere inside a label, while title and
// comment are looked up with hasLabel.
struct FirstPigletCase {
  std::string language;
  std::string tutorialLine;  // part of tutorial step 1's text
  std::string title;
  std::string comment;  // the first breed's arrival comment as shown
};

class FirstPigletStageTest : public testing::TestWithParam<FirstPigletCase> {};

// A new player follows the tutorial into the center, buys at Rank C and raises the piglet.
TEST_P(FirstPigletStageTest, BreedOneAtItsFirstLookForAHundredPoints) {
  // settings() is merged over the registered player's values, so step 1 replaces the finished step
  // 11 and the tutorial appears. No pigs are prepared, which is why the bought one can be read as
  // pig 1 at the end.
  CenterStage game(GetParam().language);
  game.settings({{"tutorial_step", 1}, {"point_key", 3000}});
  // Each dump catches the state between two presses, so the order of the lines matters. The
  // settings are stored twice: once with the bought popup still open, and once back on the farm,
  // where the points must not have been taken again.
  ASSERT_EQ(game.run("dump tutorial.json\n"
                     "press popup_button_ok.png\nwait 0.2\n"
                     "dump arrow.json\n" +
                     kOpenPiglets +
                     "dump piglets.json\n"
                     "press menubar03_1.png\nwait 0.2\n"
                     "dump rank.json\n"
                     "press popup_button_yes.png\nwait 1.5\n"
                     "dump bought.json\n"
                     "settings bought_settings.json\n"
                     "press popup_button_close.png\nwait 0.5\n"
                     "dump farm.json\n"
                     "settings settings.json\n"),
            0);
  const json tutorial = findTagged(game.output("tutorial.json"), kTutorialTag);
  ASSERT_FALSE(tutorial.is_null());
  bool lineShown = false;
  // The tutorial node may hold several labels, so one match among them is enough.
  for (const auto& text : labelTexts(tutorial))
    lineShown = lineShown || text.find(GetParam().tutorialLine) != std::string::npos;
  EXPECT_TRUE(lineShown) << tutorial.dump();
  // The arrow points at the piglet entry, then at the Rank C button.
  const json arrow = findTagged(game.output("arrow.json"), kStep1ArrowTag);
  // Taken after the page has opened. Its y is 180 less than in arrow.json, while its x equals that
  // of the Rank C button and its y stays greater than the button's.
  const json lowered = findTagged(game.output("piglets.json"), kStep1ArrowTag);
  ASSERT_FALSE(arrow.is_null());
  ASSERT_FALSE(lowered.is_null());
  EXPECT_FLOAT_EQ(arrow["y"].get<float>() - lowered["y"].get<float>(), 180.0f);
  const auto rankC = nodesShowing(game.output("piglets.json"), "menubar03_1.png");
  // Stops the test unless there is exactly one button, since the next lines read rankC[0].
  ASSERT_EQ(rankC.size(), 1u);
  EXPECT_FLOAT_EQ(lowered["x"].get<float>(), rankC[0]["x"].get<float>());
  EXPECT_GT(lowered["y"].get<float>(), rankC[0]["y"].get<float>());
  EXPECT_TRUE(findTagged(game.output("rank.json"), kStep1ArrowTag).is_null());  // a rank press removes it

  const json bought = game.output("bought.json");
  const json popup = findTagged(bought, kBoughtPopTag);
  ASSERT_FALSE(popup.is_null());
  EXPECT_TRUE(hasLabel(popup, GetParam().title));
  EXPECT_TRUE(hasLabel(popup, GetParam().comment)) << json(labelTexts(popup)).dump();
  EXPECT_EQ(nodesShowing(popup, "pig700_1.png").size(), 1u);
  EXPECT_EQ(nodesShowing(popup, "star_1.png").size(), 1u);  // class 1: one filled star
  // One filled and four empty stars make a row of five. A pig of another class would shift both
  // counts.
  EXPECT_EQ(nodesShowing(popup, "star_2.png").size(), 4u);
  // rfind with position 0 can only match at the start, so this is a prefix test: no frame in the
  // popup may begin with "rare".
  EXPECT_TRUE(nodesWhere(popup, [](const json& n) { return n.value("frame", "").rfind("rare", 0) == 0; }).empty());
  EXPECT_EQ(pointsShown(bought), "2900");
  // Stored while the popup is still open: 3000 - 100 = 2900 points and tutorial step 2 are already
  // written before the player closes it.
  EXPECT_EQ(game.output("bought_settings.json")["point_key"], 2900);
  EXPECT_EQ(game.output("bought_settings.json")["tutorial_step"], 2);

  EXPECT_EQ(game.output("farm.json")["scene"], "GameLayer");
  // The farm shows the new piglet in its first young look.
  const auto piglets = nodesWhere(game.output("farm.json"), [](const json& node) {
    // Compares only the start of the frame name, so it does not matter which pig700_ picture the
    // dump happens to catch.
    return node.value("kind", "") == "sprite" && node.value("frame", "").rfind("pig700_", 0) == 0;
  });
  EXPECT_EQ(piglets.size(), 1u);
  // The second GameLayer entry is the return to the farm, which follows from closing the bought
  // popup.
  EXPECT_EQ(game.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer", "CenterLayer", "GameLayer"}));
  const auto pig = Util::getPigData(1);
  ASSERT_TRUE(pig);
  EXPECT_EQ(pig->bType, 1);
  EXPECT_EQ(pig->nType, 700);
  EXPECT_EQ(pig->isAlive, 1);
  EXPECT_EQ(game.output("settings.json")["point_key"], 2900);
}

// The last argument names each case by its language. These names must be unique and may hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Languages, FirstPigletStageTest,
                         testing::Values(FirstPigletCase{"en", "Rank C", "Piggy Bought", "Hi there! Oink!"},
                                         FirstPigletCase{"ja", "Cランク", "入荷しました", "よろしくブー。"}),
                         [](const auto& info) { return info.param.language; });

// The boundary of the price check: 100 points against a price of 100 must still buy, leaving 100 -
// 100 = 0. The prepared pig and the bought one give the count of 2.
TEST(CenterStageTest, PointsEqualToThePriceLeaveZero) {
  CenterStage game;
  game.data().livingPigs(1);
  game.settings({{"point_key", 100}});
  ASSERT_EQ(game.run(kOpenPiglets + "press menubar03_1.png\nwait 0.2\npress popup_button_yes.png\nwait 1\n"
                                    "dump bought.json\nsettings settings.json\n"),
            0);
  EXPECT_FALSE(findTagged(game.output("bought.json"), kBoughtPopTag).is_null());
  EXPECT_EQ(pointsShown(game.output("bought.json")), "0");
  EXPECT_EQ(game.output("settings.json")["point_key"], 0);
  EXPECT_EQ(Util::getAllPigData(true, 5).size(), 2u);
}

// items holds pairs of item number and in-use flag, handed to data().item(). label becomes the
// test's name, and button is the rank picture to press.
struct RefusalCase {
  const char* label;
  int pigs;
  std::vector<std::pair<int, int>> items;
  int points;
  const char* button;
  std::string title;
  std::string message;
};

class RefusalStageTest : public testing::TestWithParam<RefusalCase> {};

// The refusal comes only after the rank popup was answered with yes, so the script passes through
// that popup before it dumps the error.
TEST_P(RefusalStageTest, TheErrorPopupSaysWhyAndNothingIsCharged) {
  const RefusalCase& c = GetParam();
  CenterStage game;
  game.data().livingPigs(c.pigs);
  for (const auto& [itemNo, inUse] : c.items) game.data().item(itemNo, inUse);
  // A locked rank shows its _3 picture, so without these shipments the cases that press
  // menubar01_1.png or menubar02_1.png would have no such button.
  game.data().shippedBreeds(20);  // every rank open
  game.settings({{"point_key", c.points}});
  ASSERT_EQ(game.run(kOpenPiglets + "press " + c.button + "\nwait 0.2\npress popup_button_yes.png\nwait 0.5\n" +
                     "dump error.json\nsettings settings.json\n"
                     "press popup_button_ok.png\nwait 0.2\ndump closed.json\n"),
            0);
  const json error = findTagged(game.output("error.json"), kErrPopTag);
  ASSERT_FALSE(error.is_null());
  EXPECT_TRUE(hasLabel(error, c.title)) << json(labelTexts(error)).dump();
  EXPECT_TRUE(hasLabel(error, c.message));
  // Stored points, shown points and pig count are checked separately, so a charge without a pig
  // fails here just as a pig without a charge does.
  EXPECT_EQ(game.output("settings.json")["point_key"], c.points);
  EXPECT_EQ(pointsShown(game.output("error.json")), std::to_string(c.points));
  EXPECT_EQ(static_cast<int>(Util::getAllPigData(true, 5).size()), c.pigs);
  // OK closes it and every menu answers again.
  const json closed = game.output("closed.json");
  EXPECT_TRUE(findTagged(closed, kErrPopTag).is_null());
  // The default is the failing value, so a menu dumped without an enabled field does not pass.
  EXPECT_TRUE(findTagged(closed, kRankMenuTag).value("enabled", false));
}

// The farm holds 3 pigs, 4 with item 8 in use and 5 with items 8 and 9, and each full_at case
// fills it exactly. The cleaning_pig case is refused with 2 pigs, below that limit, because item 2
// is in use. The points case has an empty farm and 999 points, one short of Rank A's 1000. The
// other rows have 3000 points, so price cannot be their reason.
INSTANTIATE_TEST_SUITE_P(
    Reasons, RefusalStageTest,
    testing::Values(
        RefusalCase{"full_at_3",
                    3,
                    {},
                    3000,
                    "menubar03_1.png",
                    "You can have up\nto 3 pigs now",
                    "Expand your farm\nto accommodate more"},
        RefusalCase{"full_at_4",
                    4,
                    {{8, 1}},
                    3000,
                    "menubar02_1.png",
                    "You can have up\nto 4 pigs now",
                    "Expand your farm\nto accommodate more"},
        RefusalCase{"full_at_5",
                    5,
                    {{8, 1}, {9, 1}},
                    3000,
                    "menubar01_1.png",
                    "You can have up\nto 5 pigs now",
                    "This is the Maximum\nfarming capacity"},
        RefusalCase{"cleaning_pig",
                    2,
                    {{2, 1}},
                    3000,
                    "menubar03_1.png",
                    "To buy more piggies",
                    "Remove your janitor pig first"},
        RefusalCase{"points", 0, {}, 999, "menubar01_1.png", "More Points Required", "Buy more from [PURCHASE pt]"}),
    [](const auto& info) { return std::string(info.param.label); });

// shipped has one entry per pig, so a repeated number adds a pig but no new breed.
struct UnlockCase {
  const char* label;
  std::vector<int> shipped;  // breeds of the shipped pigs
  const char* lockedImage;   // the rank's button picture when locked
  const char* openImage;
  bool open;
  size_t locks;  // lock marks on the page
};

// breedsOneTo(19, {1, 2, 3, 4, 5, 6}) gives 25 pigs of 19 breeds, because the extra entries repeat
// breeds already in the list.
std::vector<int> breedsOneTo(int last, std::vector<int> more = {}) {
  std::vector<int> breeds;
  for (int breed = 1; breed <= last; ++breed) breeds.push_back(breed);
  breeds.insert(breeds.end(), more.begin(), more.end());
  return breeds;
}

class UnlockStageTest : public testing::TestWithParam<UnlockCase> {};

TEST_P(UnlockStageTest, LockedRanksShowTheLockAndOnlyOk) {
  const UnlockCase& c = GetParam();
  CenterStage game;
  game.data().shipped(c.shipped);
  // The expected state picks the picture to press, and further down the button that closes the
  // popup. An open rank is answered with no, so nothing is bought and the 3000 points stay.
  const std::string button = c.open ? c.openImage : c.lockedImage;
  ASSERT_EQ(game.run(kOpenPiglets + "dump page.json\npress " + button + "\nwait 0.2\ndump popup.json\n" +
                     (c.open ? "press popup_button_no.png\n" : "press popup_button_ok.png\n") +
                     "wait 0.2\ndump closed.json\nsettings settings.json\n"),
            0);
  const json page = game.output("page.json");
  EXPECT_EQ(nodesShowing(page, c.open ? c.openImage : c.lockedImage).size(), 1u);
  EXPECT_EQ(nodesShowing(page, "lock.png").size(), c.locks);
  // The medals stand on the page whether or not the ranks are locked.
  for (const char* medal : {"medal1.png", "medal2.png", "medal3.png"}) EXPECT_EQ(nodesShowing(page, medal).size(), 1u);
  const json popup = findTagged(game.output("popup.json"), kRankPopTag);
  ASSERT_FALSE(popup.is_null());
  EXPECT_EQ(nodesShowing(popup, "popup_button_ok.png").size(), c.open ? 0u : 1u);
  EXPECT_EQ(nodesShowing(popup, "popup_button_yes.png").size(), c.open ? 1u : 0u);
  EXPECT_EQ(hasLabel(popup, "Locked"), !c.open);
  // While the popup is open the rank buttons do not answer; closing it frees them.
  EXPECT_FALSE(findTagged(game.output("popup.json"), kRankMenuTag).value("enabled", true));
  EXPECT_TRUE(findTagged(game.output("closed.json"), kRankPopTag).is_null());
  // In both menu checks the default given to value() is the wrong answer, true while the popup is
  // open and false here, so a missing field fails.
  EXPECT_TRUE(findTagged(game.output("closed.json"), kRankMenuTag).value("enabled", false));
  EXPECT_EQ(game.output("settings.json")["point_key"], 3000);
}

// Rank B opens at 10 shipped pigs, even if all are of breed 1. Rank A opens at 20 different
// breeds, so 25 pigs of 19 breeds leave it locked. The lock count follows: 2 at nine pigs, 1 once
// only B is open, 0 at twenty breeds.
INSTANTIATE_TEST_SUITE_P(
    Records, UnlockStageTest,
    testing::Values(UnlockCase{"nine_pigs", std::vector<int>(9, 1), "menubar02_3.png", "menubar02_1.png", false, 2},
                    UnlockCase{"ten_pigs", std::vector<int>(10, 1), "menubar02_3.png", "menubar02_1.png", true, 1},
                    UnlockCase{"nineteen_breeds", breedsOneTo(19), "menubar01_3.png", "menubar01_1.png", false, 1},
                    UnlockCase{"nineteen_breeds_many_pigs", breedsOneTo(19, {1, 2, 3, 4, 5, 6}), "menubar01_3.png",
                               "menubar01_1.png", false, 1},
                    UnlockCase{"twenty_breeds", breedsOneTo(20), "menubar01_3.png", "menubar01_1.png", true, 0}),
    [](const auto& info) { return std::string(info.param.label); });

// No pigs are shipped here, so Rank A is locked and its button is menubar01_3.png. The advisor's
// line comes with two pictures of its own, each expected once in the popup.
TEST(CenterStageTest, LockedRankPopupHasTheAdvisorsLineInJapanese) {
  CenterStage game("ja");
  ASSERT_EQ(game.run(kOpenPiglets + "press menubar01_3.png\nwait 0.2\ndump popup.json\n"), 0);
  const json popup = findTagged(game.output("popup.json"), kRankPopTag);
  EXPECT_TRUE(hasLabel(popup, "未解放"));
  EXPECT_TRUE(hasLabel(popup, "まあ最低20種だな。"));
  EXPECT_EQ(nodesShowing(popup, "ojicon.png").size(), 1u);
  EXPECT_EQ(nodesShowing(popup, "coment.png").size(), 1u);
}

}  // namespace
