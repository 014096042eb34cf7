/*
 * Plays the hunt map through scripted input on a CenterStage and checks both what is shown and
 * what is stored. A test seeds settings or pigs first, then runs one script that presses pictures,
 * taps coordinates, waits and writes named dumps. The assertions come after the run and fetch
 * those dumps by the names used in the script, so a name has to match in both places. Tags find a
 * popup or menu inside a dump, and the scene list tells which layer the script ended on.
 */
#include <gtest/gtest.h>

#include <string>

#include "CenterStage.h"
#include "center/CenterLayer.h"
#include "server/ErrPop.h"

namespace {

using nlohmann::json;

constexpr int kErrPopTag = ErrPop::kTag;
constexpr int kPointBarTag = CenterLayer::kPointBarTag;
constexpr int kFlagMenuTag = CenterLayer::kFlagMenuTag;
constexpr int kNewMarkTag = CenterLayer::kNewMarkTag;
constexpr int kTicketCountTag = CenterLayer::kTicketCountTag;
constexpr int kAreaPopTag = CenterLayer::kAreaPopTag;
const json kRed = {255, 0, 0};

// Common opening of the scripts here. The waits sit between the presses so that the map page is up
// before the next step acts on it.
const std::string kOpenMap = "press titlebar01_1.png\nwait 0.7\npress menubar04_1.png\nwait 0.2\n";

// The flags of forest, plain, pond and practice field on the stage's tall screen.
std::string tapFlag(int area) {
  // Areas count from 1, so area 1 taps "75 350" and area 4 taps "240 185". The index is not
  // checked, so callers must pass 1 to 4.
  const char* at[] = {"75 350", "235 350", "83 188", "240 185"};
  return std::string("tap ") + at[area - 1] + "\nwait 0.1\n";
}

// Kind 1 is the normal ticket and kind 2 the rare one, on consecutive tags. A missing label gives
// an empty string, which cannot be mistaken for a shown "0".
std::string countShown(const json& dump, int kind) {
  const json label = findTagged(dump, kTicketCountTag + kind - 1);
  return label.is_null() ? "" : label.value("text", "");
}

TEST(HuntMapStageTest, FlagsTicketsAndTheNewMarkOnTheMap) {
  CenterStage game;
  // The normal count starts below zero on purpose: the map has to show it as 0 and also write 0
  // back to the settings.
  game.settings({{"nomal_chiket", -1}, {"rare_chiket", 2}});
  ASSERT_EQ(game.run(kOpenMap + "dump map.json\nsettings map.settings\n"), 0);
  const json map = game.output("map.json");
  for (const char* picture : {"bg_map.png", "menubar04_1.png", "gun.png", "frag2.png", "closebutton_1.png"})
    EXPECT_EQ(nodesShowing(map, picture).size(), 1u) << picture;
  // Three flags share this picture and the single frag2.png above is the fourth, one flag per
  // area.
  EXPECT_EQ(nodesShowing(map, "frag.png").size(), 3u);
  EXPECT_TRUE(nodesShowing(map, "menubar01_1.png").empty());  // the piglet page's buttons are gone
  EXPECT_TRUE(findTagged(map, kPointBarTag).is_null());
  EXPECT_EQ(countShown(map, 1), "0");
  EXPECT_EQ(countShown(map, 2), "2");
  EXPECT_EQ(game.output("map.settings")["nomal_chiket"], 0);
  EXPECT_FALSE(findTagged(map, kNewMarkTag).is_null());
}

// The mark needs both conditions: practice field not yet visited, and a tutorial step that does
// not point elsewhere.
struct NewMarkCase {
  bool visited;
  int tutorialStep;
  bool marked;
};

class NewMarkStageTest : public testing::TestWithParam<NewMarkCase> {};

// Gone for good once the practice field was visited; hidden while the tutorial points elsewhere.
TEST_P(NewMarkStageTest, OnThePracticeFlagUntilVisited) {
  CenterStage game;
  game.settings({{"isHunt3", GetParam().visited}, {"tutorial_step", GetParam().tutorialStep}});
  ASSERT_EQ(game.run(kOpenMap + "dump map.json\n"), 0);
  EXPECT_EQ(findTagged(game.output("map.json"), kNewMarkTag).is_null(), !GetParam().marked);
}

// The second and third cases each change one input of the first, so a failure tells whether the
// visit or the tutorial step is handled wrongly.
INSTANTIATE_TEST_SUITE_P(Marks, NewMarkStageTest,
                         testing::Values(NewMarkCase{false, 11, true}, NewMarkCase{true, 11, false},
                                         NewMarkCase{false, 6, false}));

// With no normal ticket the normal button refuses; the rare one asks and then opens the hunt.
TEST(HuntMapStageTest, TheRareTicketIsSpentOnConfirmation) {
  CenterStage game;
  game.settings({{"nomal_chiket", 0}, {"rare_chiket", 2}});
  // The flag is tapped again after the refusal is closed, so the rare ticket is pressed from a
  // newly opened ground popup. The final half second lets the scene change finish before the
  // settings are dumped.
  ASSERT_EQ(game.run(kOpenMap + tapFlag(1) +
                     "dump ground.json\npress ticket1.png\nwait 0.1\ndump refused.json\n"
                     "press popup_button_ok.png\nwait 0.1\n" +
                     tapFlag(1) +
                     "press ticket2.png\nwait 0.1\ndump ask.json\n"
                     "press popup_button_yes.png\nwait 0.5\nsettings hunt.settings\n"),
            0);
  const json ground = findTagged(game.output("ground.json"), kAreaPopTag);
  ASSERT_FALSE(ground.is_null());
  EXPECT_TRUE(hasLabel(ground, "Area：Forest"));
  EXPECT_TRUE(hasLabel(ground, "▼1 Ticket for 1 Challenge▼"));
  // The flags are disabled while a popup is open, so a tap cannot open a second ground underneath
  // it.
  EXPECT_FALSE(findTagged(game.output("ground.json"), kFlagMenuTag)["enabled"].get<bool>());
  EXPECT_TRUE(hasLabel(findTagged(game.output("refused.json"), kErrPopTag), "Hunting Tickets\nRequired"));
  // The confirmation is found under the same tag as the ground popup, so code looking for either
  // must tell them apart by their labels.
  EXPECT_TRUE(hasLabel(findTagged(game.output("ask.json"), kAreaPopTag),
                       "Rare Hunting Ticket ×1\nwill be used for 1 challenge\n\nAre you sure?"));
  const json settings = game.output("hunt.settings");
  // Spending takes the rare count from 2 to 1 and leaves the normal one at 0. The hunt learns its
  // ticket kind (2, rare) and ground (1, forest) from the two settings below.
  EXPECT_EQ(settings["rare_chiket"], 1);
  EXPECT_EQ(settings["nomal_chiket"], 0);
  EXPECT_EQ(settings["use_chiket"], 2);
  EXPECT_EQ(settings["area_key"], 1);
  const auto scenes = game.scenes();
  EXPECT_EQ(scenes.back(), "PigHuntLayer");
}

// The aboutView flag marks the practice run, which also decides whether a ticket is expected to be
// spent.
struct GroundCase {
  int area;
  const char* button;  // in the ground popup
  const char* scene;
  bool aboutView;
};

class GroundStageTest : public testing::TestWithParam<GroundCase> {};

// The pond opens the washing scene straight away; the practice field asks for no ticket.
TEST_P(GroundStageTest, OpensTheGroundsScene) {
  CenterStage game;
  game.settings({{"nomal_chiket", 1}});
  std::string script = kOpenMap + tapFlag(GetParam().area) + "press " + GetParam().button + "\nwait 0.1\n";
  // A ticket button leads to a yes/no question that needs a second press. The practice field's own
  // button is already the yes, so pressing it again is skipped.
  if (std::string(GetParam().button) != "popup_button_yes.png") script += "press popup_button_yes.png\nwait 0.1\n";
  ASSERT_EQ(game.run(script + "wait 0.5\nsettings hunt.settings\n"), 0);
  EXPECT_EQ(game.scenes().back(), GetParam().scene);
  const json settings = game.output("hunt.settings");
  EXPECT_EQ(settings["area_key"], GetParam().area);
  // A missing key counts as false, so the pond case passes whether the setting is absent or stored
  // as false.
  EXPECT_EQ(settings.value("isAboutView", false), GetParam().aboutView);
  // One ticket was seeded: the practice field leaves it at 1, the pond takes it down to 0.
  EXPECT_EQ(settings["nomal_chiket"], GetParam().aboutView ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Grounds, GroundStageTest,
                         testing::Values(GroundCase{3, "ticket1.png", "PigHuntLayer2", false},
                                         GroundCase{4, "popup_button_yes.png", "PigHuntLayer3", true}));

TEST(HuntMapStageTest, AFullFarmKeepsTheTicket) {
  CenterStage game;
  // Three pigs fill a farm without expansions, so the ticket is there but the room is not.
  game.data().livingPigs(3);
  game.settings({{"nomal_chiket", 1}});
  ASSERT_EQ(game.run(kOpenMap + tapFlag(2) +
                     "press ticket1.png\nwait 0.1\ndump refused.json\nsettings refused.settings\n"
                     "press popup_button_ok.png\nwait 0.1\ndump closed.json\n"),
            0);
  EXPECT_TRUE(hasLabel(findTagged(game.output("refused.json"), kErrPopTag), "You can have up\nto 3 pigs now"));
  // The settings are dumped while the error is still open, which shows that the refusal comes
  // before any ticket is taken.
  EXPECT_EQ(game.output("refused.settings")["nomal_chiket"], 1);
  EXPECT_TRUE(findTagged(game.output("closed.json"), kFlagMenuTag)["enabled"].get<bool>());
  EXPECT_EQ(game.scenes().back(), "CenterLayer");
}

TEST(HuntMapStageTest, ClosingTheGroundPopupLetsTheFlagsAnswer) {
  CenterStage game;
  ASSERT_EQ(
      game.run(kOpenMap + tapFlag(4) + "dump practice.json\npress popup_button_no.png\nwait 0.1\ndump closed.json\n"),
      0);
  const json practice = findTagged(game.output("practice.json"), kAreaPopTag);
  EXPECT_TRUE(hasLabel(practice, "▼Practice Hunting▼"));
  EXPECT_TRUE(hasLabel(practice, "Area：Practice Field"));
  EXPECT_TRUE(findTagged(game.output("closed.json"), kAreaPopTag).is_null());
  EXPECT_TRUE(findTagged(game.output("closed.json"), kFlagMenuTag)["enabled"].get<bool>());
  bool closeSound = false;
  // The results are joined with "or" because other sounds may be logged around the closing one;
  // its position does not matter.
  for (const auto& sound : game.events("sound")) closeSound = closeSound || sound["name"] == "button14.mp3";
  EXPECT_TRUE(closeSound);
}

}  // namespace
