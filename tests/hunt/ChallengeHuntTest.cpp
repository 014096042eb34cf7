/*
 * Plays whole hunts on a stage driven by short scripts of tilts, presses and waits, then looks at
 * the nodes, sounds, settings and stored pigs. One stage keeps its state between runs, so each
 * script carries on where the last one stopped, and waits are chosen to land between timed events.
 * Nodes are looked up again by tag after a run, since popups and scenes may have been replaced.
 * The badge tests at the end build the catch popup directly, without a shot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HuntStage.h"
#include "actors/Pigs.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "hunt/HuntPopups.h"
#include "hunt/PigHuntLayer.h"
#include "hunt/PigHuntLayer3.h"
#include "hunt/ScopeSteer.h"
#include "store/Util.h"

namespace {

using nlohmann::json;

// Base settings for most hunts here. Tests that need more, such as tickets or a tutorial step,
// change a copy.
const json kPlainNormal = {{"area_key", 2}, {"use_chiket", 1}, {"isSound", true}};

// Takes the size from the live scope, so the bounds follow its picture. The hunt scene must be
// showing, because the node is used without a check.
eng::Rect scopeBounds(const HuntStage& hunt) {
  return ScopeSteer::bounds(hunt.node(PigHuntLayer::kScopeTag)->getContentSize());
}

// Every event must carry a name: looking up a key in a constant json object cannot add a missing
// one.
int soundsNamed(std::vector<json> sounds, const std::string& name) {
  return static_cast<int>(
      std::count_if(sounds.begin(), sounds.end(), [&](const json& s) { return s["name"] == name; }));
}

struct TiltCase {
  std::string name;
  std::string tilts;  // script lines
  char edge;          // 'l', 'r', 't', 'b'
};

class TiltSteeringTest : public testing::TestWithParam<TiltCase> {};

// The first sample is the level; tilting away from it pushes the scope against the
// drift until it rests at the edge of its bounds.
TEST_P(TiltSteeringTest, TiltHoldsTheScopeAtAnEdge) {
  HuntStage hunt(SceneKind::Hunt, kPlainNormal);
  ASSERT_EQ(hunt.scene(), "PigHuntLayer");
  ASSERT_EQ(hunt.run(GetParam().tilts + "wait 3\n"), "");
  const eng::Vec2 scope = hunt.node(PigHuntLayer::kScopeTag)->getPosition();
  const eng::Rect bounds = scopeBounds(hunt);
  // Between two samples the drift pulls it back in for up to six frames.
  constexpr float kDriftBetweenSamples = 25;
  // Only the axis that was tilted is compared with its edge; the drift is free to move the other
  // one.
  switch (GetParam().edge) {
    case 'l': EXPECT_NEAR(scope.x, bounds.minX(), kDriftBetweenSamples); break;
    case 'r': EXPECT_NEAR(scope.x, bounds.maxX(), kDriftBetweenSamples); break;
    case 't': EXPECT_NEAR(scope.y, bounds.maxY(), kDriftBetweenSamples); break;
    default: EXPECT_NEAR(scope.y, bounds.minY(), kDriftBetweenSamples); break;
  }
  EXPECT_TRUE(bounds.containsPoint(scope));
}

// Each tilt is 1.5 away from the level, a push of 1.5 * 20 = 30 points a sample. For Up that is
// 0.6 - (-0.9), for Down -2.4 - (-0.9). The wait of 0.2 lets the first sample be taken as the
// level; without it the strong tilt could become the level itself and push nothing.
INSTANTIATE_TEST_SUITE_P(Tilts, TiltSteeringTest,
                         testing::Values(TiltCase{"Right", "tilt 1.5 0 -0.5\n", 'r'},
                                         TiltCase{"Left", "tilt -1.5 0 -0.5\n", 'l'},
                                         // level first, then the top edge of the phone down
                                         TiltCase{"Up", "tilt 0 0 -0.9\nwait 0.2\ntilt 0 0 0.6\n", 't'},
                                         // held too flat: -0.99 counts as -0.9, so -0.9 no longer drifts it
                                         TiltCase{"Down", "tilt 0 0 -0.99\nwait 0.2\ntilt 0 0 -2.4\n", 'b'}),
                         [](const testing::TestParamInfo<TiltCase>& info) { return info.param.name; });

TEST(TiltSteeringTest, LevelPhoneLeavesTheScopeDriftingAroundTheCentre) {
  HuntStage hunt(SceneKind::Hunt, kPlainNormal);
  ASSERT_EQ(hunt.run("tilt 0 0 -0.5\nwait 3\n"), "");
  const eng::Vec2 scope = hunt.node(PigHuntLayer::kScopeTag)->getPosition();
  // The drift picks targets less than 50 points to either side of the centre at x = 160. The
  // height is not checked.
  EXPECT_LE(std::abs(scope.x - 160), 50.0f);
}

TEST(ChallengeCatchTest, TakenPigletJoinsTheFarmAtItsYoungLook) {
  HuntStage hunt(SceneKind::Hunt, kPlainNormal);
  ASSERT_EQ(hunt.run("tilt 0 0 -0.5\n"), "");
  // The piglet's number is also its node tag, and 0 stands for no hit.
  const int hit = hunt.shootOnAPiglet();
  ASSERT_NE(hit, 0) << "the scope never crossed a piglet";
  // Read now, while the piglet is still in the scene, to compare with the pig stored later.
  const int look = dynamic_cast<Pigs*>(hunt.node(hit))->getPictureNo();
  EXPECT_EQ(soundsNamed(hunt.events("sound"), "gun-fire01.mp3"), 1);
  ASSERT_EQ(hunt.run("wait 3.1\n"), "");
  eng::Node* popup = hunt.node(PigHuntLayer::kPopupTag);
  ASSERT_NE(popup, nullptr);
  const auto asked = labelTexts(*popup);
  EXPECT_NE(std::find(asked.begin(), asked.end(), "Take it to the farm?"), asked.end());
  // Nothing may be stored before the player says yes.
  EXPECT_TRUE(Util::getAllPigData(true, 5).empty());

  ASSERT_EQ(hunt.run("press popup_button_yes.png\nwait 0.1\n"), "");
  // The second popup uses the same tag as the first, so it has to be fetched anew.
  const auto received = labelTexts(*hunt.node(PigHuntLayer::kPopupTag));
  EXPECT_NE(std::find(received.begin(), received.end(), "Piggy received"), received.end());
  const auto pigs = Util::getAllPigData(true, 5);
  ASSERT_EQ(pigs.size(), 1u);
  EXPECT_EQ(pigs[0].nType, look);
  EXPECT_GE(look, 700);
  EXPECT_LE(look, 719);
  const auto breed = Util::getAbout(pigs[0].bType);
  ASSERT_TRUE(breed.has_value());
  // The stored breed must have this look as the first of its young ones: for a look of 705 its
  // no_young has to begin with "705".
  EXPECT_EQ(breed->no_young.substr(0, 3), std::to_string(look));
  EXPECT_GE(pigs[0].weight, 1);
  EXPECT_LE(pigs[0].weight, 10);
  EXPECT_EQ(pigs[0].place, 0);

  ASSERT_EQ(hunt.run("press popup_button_close.png\nwait 0.5\n"), "");
  // Here closing the popup leads straight to the farm; in the tutorial another step comes between.
  EXPECT_EQ(hunt.scene(), "GameLayer");
}

// Three time-outs end the hunt; the ticket the map spent stays spent and no other is taken.
TEST(ChallengeCatchTest, ThreeTimeOutsEndWithNothing) {
  // Spare tickets are added so that a hunt wrongly taking another one would show in the counts at
  // the end.
  json tickets = kPlainNormal;
  tickets["nomal_chiket"] = 2;
  tickets["rare_chiket"] = 1;
  HuntStage hunt(SceneKind::Hunt, tickets);
  // Just past the ten seconds of the first shot, and still within the lock that follows a
  // time-out.
  ASSERT_EQ(hunt.run("wait 10.2\n"), "");
  const auto firstShot = hunt.events("sound");
  EXPECT_EQ(soundsNamed(firstShot, "pi.mp3"), 3);
  EXPECT_EQ(soundsNamed(firstShot, "timeover.mp3"), 1);
  ASSERT_EQ(hunt.run("press shoot_1.png\nwait 3\n"), "");  // locked while the time is over
  EXPECT_EQ(hunt.node(PigHuntLayer::kDartTag), nullptr);
  ASSERT_EQ(hunt.run("wait 0.1\n"), "");
  const auto shots = labelTexts(*hunt.node(PigHuntLayer::kShotsLabelTag));
  // The label shows the shots after the current one, so it goes from 2 to 1 once the second shot
  // begins.
  EXPECT_EQ(shots, std::vector<std::string>{"1"});
  // Two more shots of ten seconds with a gap of about three between them make 23, which leaves 3.5
  // seconds for the end popup to appear.
  ASSERT_EQ(hunt.run("wait 26.5\n"), "");
  // The first time-out was already counted in firstShot; these two make up the three.
  EXPECT_EQ(soundsNamed(hunt.events("sound"), "timeover.mp3"), 2);
  eng::Node* end = hunt.node(PigHuntLayer::kEndPopupTag);
  ASSERT_NE(end, nullptr);
  const auto texts = labelTexts(*end);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "You got nothing…"), texts.end());
  // (checked before the farm, whose own bonuses may add tickets)
  EXPECT_EQ(Settings::get(SettingsKeys::nomal_chiket), 2);
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 1);
  EXPECT_EQ(Settings::get(SettingsKeys::use_chiket), 1);
  ASSERT_EQ(hunt.run("press popup_button_close.png\nwait 0.5\n"), "");
  EXPECT_EQ(hunt.scene(), "GameLayer");
  EXPECT_TRUE(Util::getAllPigData(true, 5).empty());
}

// A miss sends the piglets running off the screen; the next shot brings them back.
TEST(ChallengeCatchTest, PigletsComeBackForTheNextShot) {
  HuntStage hunt(SceneKind::Hunt, kPlainNormal);
  ASSERT_TRUE(hunt.shootOnNothing());
  // Long enough for the piglets to have run off, but too short for the next shot to have begun.
  ASSERT_EQ(hunt.run("wait 2.5\n"), "");
  // The piglets have the tags 1 to 5. Only x is looked at, because they escape to the sides, and a
  // piglet without a node counts as gone.
  const auto onScreen = [&hunt] {
    int count = 0;
    for (int i = 1; i <= 5; ++i) {
      const eng::Node* pig = hunt.node(i);
      if (pig && pig->getPositionX() >= 0 && pig->getPositionX() <= 320) ++count;
    }
    return count;
  };
  EXPECT_EQ(onScreen(), 0);
  ASSERT_EQ(hunt.run("wait 2\n"), "");  // the next shot has begun
  EXPECT_EQ(labelTexts(*hunt.node(PigHuntLayer::kShotsLabelTag)), std::vector<std::string>{"1"});
  EXPECT_EQ(onScreen(), 5);
}

struct PlateCase {
  std::string name;
  SceneKind hunt;
  json settings;
  std::vector<int> plates;
};

class CounterPlateTest : public testing::TestWithParam<PlateCase> {};

// The counters' plates, icon and all, stand inside the screen; the figure sits on its plate.
TEST_P(CounterPlateTest, PlatesStandInsideTheScreen) {
  HuntStage hunt(GetParam().hunt, GetParam().settings);
  for (const int tag : GetParam().plates) {
    const eng::Node* plate = hunt.node(tag);
    ASSERT_NE(plate, nullptr) << "plate " << tag;
    // Only left and right are checked, against a screen 320 points wide.
    const eng::Rect box = plate->getBoundingBox();
    EXPECT_GE(box.minX(), 0) << "plate " << tag;
    EXPECT_LE(box.maxX(), 320) << "plate " << tag;
  }
  const eng::Node* shots = hunt.node(PigHuntLayer::kShotsLabelTag);
  ASSERT_NE(shots, nullptr);
  // Holds only while the label and its plate are placed in the same coordinate space.
  EXPECT_TRUE(hunt.node(PigHuntLayer::kShotsPlateTag)->getBoundingBox().containsPoint(shots->getPosition()));
}

// The practice hunt runs in the other scene and has a third plate, for the streak, which must fit
// beside the two they share.
INSTANTIATE_TEST_SUITE_P(Hunts, CounterPlateTest,
                         testing::Values(PlateCase{"challenge",
                                                   SceneKind::Hunt,
                                                   kPlainNormal,
                                                   {PigHuntLayer::kShotsPlateTag, PigHuntLayer::kTimerPlateTag}},
                                         PlateCase{"practice",
                                                   SceneKind::Hunt3,
                                                   {{"area_key", 4}, {"isSound", true}},
                                                   {PigHuntLayer::kShotsPlateTag, PigHuntLayer::kTimerPlateTag,
                                                    PigHuntLayer3::kStreakPlateTag}}),
                         [](const testing::TestParamInfo<PlateCase>& info) { return info.param.name; });

}  // namespace

namespace {

// The first hunt of the tutorial: step 8 holds the clock and the scope until its OK;
// after the catch, step 9 comes before the farm.
TEST(ChallengeTutorialTest, StepsEightAndNineFrameTheFirstCatch) {
  json tutorial = kPlainNormal;
  tutorial["tutorial_step"] = 8;
  HuntStage hunt(SceneKind::Hunt, tutorial);
  ASSERT_NE(hunt.node(PigHuntLayer::kTutorialTag), nullptr);
  const eng::Vec2 before = hunt.node(PigHuntLayer::kScopeTag)->getPosition();
  // Tilt, time and trigger are all tried while the step is showing. The scope must stay where it
  // was, the timer must still read 10.0 and no dart may appear.
  ASSERT_EQ(hunt.run("tilt 1.5 0 -0.5\nwait 2\npress shoot_1.png\nwait 0.1\n"), "");
  EXPECT_EQ(hunt.node(PigHuntLayer::kScopeTag)->getPosition(), before);
  EXPECT_EQ(labelTexts(*hunt.node(PigHuntLayer::kTimerLabelTag)), std::vector<std::string>{"10.0"});
  EXPECT_EQ(hunt.node(PigHuntLayer::kDartTag), nullptr);

  // The new tilt also takes back the 1.5 from before, which would push the scope to the right edge
  // as soon as steering is released.
  ASSERT_EQ(hunt.run("press popup_button_ok.png\ntilt 0 0 -0.5\nwait 0.5\n"), "");
  EXPECT_EQ(hunt.node(PigHuntLayer::kTutorialTag), nullptr);
  EXPECT_EQ(Settings::get(SettingsKeys::tutorial_step), 9);
  ASSERT_NE(hunt.shootOnAPiglet(), 0);
  ASSERT_EQ(hunt.run("wait 3.1\npress popup_button_yes.png\nwait 0.1\npress popup_button_close.png\nwait 0.1\n"), "");
  // Unlike the plain catch above, closing the popup keeps the hunt scene up, so that step 9 can be
  // shown first.
  EXPECT_EQ(hunt.scene(), "PigHuntLayer");
  ASSERT_NE(hunt.node(PigHuntLayer::kTutorialTag), nullptr);
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.5\n"), "");
  EXPECT_EQ(hunt.scene(), "GameLayer");
  EXPECT_EQ(Settings::get(SettingsKeys::tutorial_step), 10);
  // The pig is stored once, although a tutorial step came between the catch and the farm.
  EXPECT_EQ(Util::getAllPigData(true, 5).size(), 1u);
}

}  // namespace

namespace {

// What the catch popup should show for one piglet. The class is the piglet's rarity, its first
// value.
struct BadgeCase {
  const char* name;
  HuntPiglet piglet;  // rarity, breed, look, weight
  const char* badge;  // "" for none
  int filledStars;
};

class CatchBadgeTest : public testing::TestWithParam<BadgeCase> {};

// Class 3 and up show their badge; the hunt-only class 6 has one of its own.
TEST_P(CatchBadgeTest, TheCaughtClassShowsItsBadgeAndStars) {
  const BadgeCase& c = GetParam();
  HuntStage hunt(SceneKind::Hunt, kPlainNormal);
  const auto popup = HuntPopups::arrivalPop(c.piglet, "", "Take it to the farm?", false, false, {160, 240},
                                            PopupDescription::Buttons::YesNo, {});
  ASSERT_NE(popup, nullptr);
  // A dynamic_cast of a null pointer gives null again, so a missing badge needs no check of its
  // own before the cast.
  const auto* badge = dynamic_cast<const eng::Sprite*>(popup->getChildByTag(HuntPopups::kBadgeTag).get());
  if (*c.badge == '\0') {
    EXPECT_EQ(badge, nullptr);
  } else {
    ASSERT_NE(badge, nullptr) << "no badge for class " << c.piglet.rarity;
    EXPECT_EQ(badge->getSpriteFrameName(), c.badge);
  }
  int filled = 0;
  // All five stars must exist for each class, under consecutive tags; the picture tells a filled
  // one from an empty one.
  for (int i = 0; i < 5; ++i) {
    const auto* star = dynamic_cast<const eng::Sprite*>(popup->getChildByTag(HuntPopups::kStarTag + i).get());
    ASSERT_NE(star, nullptr);
    filled += star->getSpriteFrameName() == "star_1.png" ? 1 : 0;
  }
  EXPECT_EQ(filled, c.filledStars);
}

// The badge follows the rarity and not the breed: breed 40 appears with rare3.png and rare5.png,
// and breeds 71 and 65 both get rare6.png. Class 6 fills five stars, as there are no more to fill.
INSTANTIATE_TEST_SUITE_P(Classes, CatchBadgeTest,
                         testing::Values(BadgeCase{"Class2", {2, 14, 700, 3}, "", 2},
                                         BadgeCase{"Class3", {3, 40, 700, 3}, "rare3.png", 3},
                                         BadgeCase{"Class5", {5, 40, 700, 3}, "rare5.png", 5},
                                         BadgeCase{"HuntOnly", {6, 71, 708, 3}, "rare6.png", 5},
                                         BadgeCase{"HuntOnlyOfALowerBreed", {6, 65, 712, 3}, "rare6.png", 5}),
                         [](const testing::TestParamInfo<BadgeCase>& info) { return info.param.name; });

}  // namespace
