#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "HuntStage.h"
#include "actors/Pigs.h"
#include "engine/scene/Node.h"
#include "hunt/PigHuntLayer2.h"
#include "store/Util.h"

namespace {

using nlohmann::json;

const json kPond = {{"area_key", 3}, {"use_chiket", 1}, {"isSound", true}};

Pigs* pigletNode(const HuntStage& hunt, int i) { return dynamic_cast<Pigs*>(hunt.node(i)); }

int inTub(const HuntStage& hunt) {
  for (int i = 1; i <= 5; ++i)
    if (Pigs* pig = pigletNode(hunt, i); pig && pig->isCatch) return i;
  return 0;
}

// Drags piglet `i` from where it stands onto the tub; the finger may pick up a
// lower-numbered piglet lying over it, so the piglet in the tub is returned.
int dragIntoTub(HuntStage& hunt, int i) {
  const eng::Vec2 from = pigletNode(hunt, i)->getPosition();
  const eng::Vec2 tub = hunt.node(PigHuntLayer2::kTubTag)->getPosition();
  char line[96];
  std::snprintf(line, sizeof line, "drag %.1f %.1f %.1f %.1f 0.3\n", from.x, from.y, tub.x, tub.y);
  return hunt.run(line).empty() ? inTub(hunt) : -1;
}

std::string strokeAcross(const eng::Rect& box, float dx) {
  char line[128];
  std::snprintf(line, sizeof line, "down %.1f %.1f\nmove %.1f %.1f\n", box.minX() + 2, box.midY(), box.minX() + 2 + dx,
                box.midY());
  return line;
}

int soundsNamed(const std::vector<json>& sounds, const std::string& name) {
  return static_cast<int>(
      std::count_if(sounds.begin(), sounds.end(), [&](const json& s) { return s["name"] == name; }));
}

bool shows(const eng::Node* node, const std::string& text) {
  if (node == nullptr) return false;
  const auto texts = labelTexts(*node);
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// First visit: the explanation; a "no" sends the piglet back; the second choice is
// scrubbed clean and joins the farm only when its result is confirmed.
TEST(WashingHuntTest, ChosenPigletIsWashedRevealedAndJoinsTheFarm) {
  HuntStage hunt(SceneKind::Hunt2, kPond);
  ASSERT_EQ(hunt.scene(), "PigHuntLayer2");
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer2::kFirstPopTag), "piggies covered in mud."));
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.1\n"), "");
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(pigletNode(hunt, i)->getSpriteFrameName().rfind("pig728_", 0), 0u) << i;

  const int first = dragIntoTub(hunt, 3);
  ASSERT_GT(first, 0);
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer2::kQuestionPopTag), "Taking this piggy?"));
  ASSERT_EQ(hunt.run("press popup_button_no.png\nwait 0.5\n"), "");
  EXPECT_EQ(inTub(hunt), 0);
  EXPECT_GT(pigletNode(hunt, first)->getPositionY(), hunt.node(PigHuntLayer2::kTubTag)->getPositionY() + 40);

  const int chosen = dragIntoTub(hunt, first == 1 ? 2 : 1);
  ASSERT_GT(chosen, 0);
  ASSERT_EQ(hunt.run("press popup_button_yes.png\nwait 0.1\n"), "");
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer2::kQuestionPopTag), "Clean it proper"));
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.1\n"), "");
  hunt.events("sound");

  const eng::Rect box = pigletNode(hunt, chosen)->getBoundingBox();
  ASSERT_GT(box.size.width, 26.0f);
  // Short strokes and strokes off the piglet move the brush but wash nothing.
  ASSERT_EQ(hunt.run(strokeAcross(box, 15) + "wait 0.5\nmove 5 5\nwait 0.5\nup 5 5\n"), "");
  EXPECT_EQ(soundsNamed(hunt.events("sound"), "goshi2.mp3"), 0);
  EXPECT_EQ(hunt.node(PigHuntLayer2::kBrushTag)->getPosition(), eng::Vec2(5, 5));
  // One long stroke held still keeps scrubbing every frame: 36 frames wash it.
  ASSERT_EQ(hunt.run(strokeAcross(box, box.size.width - 4) + "wait 0.4\n"), "");
  EXPECT_EQ(soundsNamed(hunt.events("sound"), "goshi2.mp3"), 8);
  EXPECT_EQ(hunt.node(PigHuntLayer2::kFoamTag), nullptr);
  ASSERT_EQ(hunt.run("wait 0.4\nup 5 5\n"), "");
  const auto washed = hunt.events("sound");
  EXPECT_EQ(soundsNamed(washed, "goshi2.mp3"), 4);
  EXPECT_EQ(soundsNamed(washed, "buku2.mp3"), 1);
  EXPECT_NE(hunt.node(PigHuntLayer2::kFoamTag), nullptr);

  ASSERT_EQ(hunt.run("wait 3.1\n"), "");
  EXPECT_EQ(hunt.node(PigHuntLayer2::kFoamTag), nullptr);
  const int look = pigletNode(hunt, chosen)->getPictureNo();
  EXPECT_GE(look, 700);
  EXPECT_LE(look, 719);
  EXPECT_TRUE(pigletNode(hunt, chosen)->isCatch);
  EXPECT_EQ(soundsNamed(hunt.events("sound"), "pika.mp3"), 1);
  ASSERT_EQ(hunt.run("wait 2.1\n"), "");
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer2::kResultPopTag), "Piggy received!"));
  EXPECT_TRUE(Util::getAllPigData(true, 5).empty());  // written only on OK

  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.3\n"), "");
  EXPECT_EQ(hunt.scene(), "GameLayer");
  const auto pigs = Util::getAllPigData(true, 5);
  ASSERT_EQ(pigs.size(), 1u);
  EXPECT_EQ(pigs[0].nType, look);
  const auto breed = Util::getAbout(pigs[0].bType);
  ASSERT_TRUE(breed.has_value());
  EXPECT_EQ(breed->no_young.substr(0, 3), std::to_string(look));
}

TEST(WashingHuntTest, ExplanationOnlyOnTheFirstVisit) {
  json seen = kPond;
  seen["isHunt2"] = true;
  HuntStage hunt(SceneKind::Hunt2, seen);
  EXPECT_EQ(hunt.node(PigHuntLayer2::kFirstPopTag), nullptr);
  ASSERT_EQ(hunt.run("wait 1\n"), "");
  // Every piglet stays inside the field, none below the tub's row.
  for (int i = 1; i <= 5; ++i)
    EXPECT_GT(pigletNode(hunt, i)->getPositionY(), hunt.node(PigHuntLayer2::kTubTag)->getPositionY() + 40);
}

TEST(WashingHuntTest, JapaneseExplanationAndQuestion) {
  HuntStage hunt(SceneKind::Hunt2, kPond, "ja");
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer2::kFirstPopTag), "泥んこの子豚から一匹だけ、子豚を"));
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer2::kFirstPopTag), "らのお楽しみだ！"));
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.1\n"), "");
  ASSERT_GT(dragIntoTub(hunt, 1), 0);
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer2::kQuestionPopTag), "この子豚に決めますか？"));
  ASSERT_EQ(hunt.run("press popup_button_yes.png\nwait 0.1\n"), "");
  EXPECT_TRUE(shows(hunt.node(PigHuntLayer2::kQuestionPopTag), "ゴシゴシ洗ってあげよう"));
}

// Chooses a piglet, confirms it and scrubs it clean; the piglet in the tub, or 0.
int washClean(HuntStage& hunt) {
  if (hunt.run("press popup_button_ok.png\nwait 0.1\n") != "") return 0;
  const int chosen = dragIntoTub(hunt, 1);
  if (chosen <= 0 || hunt.run("press popup_button_yes.png\nwait 0.1\npress popup_button_ok.png\nwait 0.1\n") != "")
    return 0;
  const eng::Rect box = pigletNode(hunt, chosen)->getBoundingBox();
  return hunt.run(strokeAcross(box, box.size.width - 4) + "wait 0.8\nup 5 5\n").empty() ? chosen : 0;
}

// Once clean, a finger lifted on the tub (over the foam, the reveal or the result) asks
// nothing again, and the pig that joins the farm is the one washed.
TEST(WashingHuntTest, AWashedPigletIsNeverAskedForAgain) {
  HuntStage hunt(SceneKind::Hunt2, kPond);
  const int chosen = washClean(hunt);
  ASSERT_GT(chosen, 0);
  ASSERT_NE(hunt.node(PigHuntLayer2::kFoamTag), nullptr);
  const eng::Vec2 tub = hunt.node(PigHuntLayer2::kTubTag)->getPosition();
  char tap[64];
  std::snprintf(tap, sizeof tap, "tap %.1f %.1f\nwait 0.1\n", tub.x, tub.y);
  const std::pair<const char*, const char*> moments[] = {{"foam", "wait 3\n"}, {"reveal", "wait 2\n"}, {"result", ""}};
  for (const auto& [moment, next] : moments) {
    ASSERT_EQ(hunt.run(tap), "") << moment;
    EXPECT_EQ(hunt.node(PigHuntLayer2::kQuestionPopTag), nullptr) << moment;
    ASSERT_EQ(hunt.run(next), "") << moment;
  }
  ASSERT_NE(hunt.node(PigHuntLayer2::kResultPopTag), nullptr);
  ASSERT_EQ(hunt.run("press popup_button_ok.png\nwait 0.3\n"), "");
  const auto pigs = Util::getAllPigData(true, 5);
  ASSERT_EQ(pigs.size(), 1u);
  const auto breed = Util::getAbout(pigs[0].bType);
  ASSERT_TRUE(breed.has_value());
  EXPECT_EQ(breed->no_young.substr(0, 3), std::to_string(pigs[0].nType));
  EXPECT_GT(pigs[0].weight, 0);
}

}  // namespace
