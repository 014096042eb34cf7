// A pig taken by the finger while it walks away stays under the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <sstream>

#include "FarmRun.h"
#include "NoticeFarm.h"

namespace {

constexpr int kPigs = 8;
constexpr int kLooks = 100;      // one look every 0.1 s
constexpr double kWalking = 15;  // points in one second: only a walk away covers that
constexpr double kSlack = 2;
constexpr int kSettled = 5;  // the first looks show pigs still being placed

struct Spot {
  double x = 0;
  double y = 0;
};

std::optional<Spot> spotOf(const nlohmann::json& dump, int tag) {
  const nlohmann::json pig = childTagged(dump, tag);
  if (!pig.is_object()) return std::nullopt;
  return Spot{pig["x"].get<double>(), pig["y"].get<double>()};
}

double apart(Spot a, Spot b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string looks(int count) {
  std::ostringstream script;
  for (int i = 0; i < count; ++i) script << "dump look" << i << ".json\nwait 0.1\n";
  return script.str();
}

struct Walk {
  int tag = 0;
  int look = 0;
  Spot at;
};

// The first moment a pig sets off on a walk that lasts at least another second.
std::optional<Walk> firstWalk(const NoticeFarm& farm) {
  for (int look = kSettled; look + 10 < kLooks; ++look)
    for (int tag = 1; tag <= kPigs; ++tag) {
      const auto before = spotOf(farm.dump("look" + std::to_string(look - 1) + ".json"), tag);
      const auto now = spotOf(farm.dump("look" + std::to_string(look) + ".json"), tag);
      const auto later = spotOf(farm.dump("look" + std::to_string(look + 10) + ".json"), tag);
      if (before && now && later && apart(*before, *now) > 0.5 && apart(*now, *later) > kWalking)
        return Walk{tag, look, *now};
    }
  return std::nullopt;
}

TEST(HeldPigStage, AWalkingPigStaysUnderTheFingerAndFollowsIt) {
  const auto freshFarm = [] {
    auto farm = std::make_unique<NoticeFarm>();
    for (int i = 0; i < kPigs; ++i) farm->data.pig(1, 700);
    farm->settings(FarmData::kClock);
    return farm;
  };
  const auto watched = freshFarm();
  ASSERT_EQ(watched->run(looks(kLooks)), 0);
  const std::optional<Walk> walk = firstWalk(*watched);
  ASSERT_TRUE(walk.has_value()) << "no pig set off walking in ten seconds";

  // The same farm made afresh (the stage's clock repeats it), held from that moment.
  const auto again = freshFarm();
  NoticeFarm& farm = *again;
  // Taken and moved at once (so it is a drag, not a tap), then held still.
  std::ostringstream script;
  for (int i = 0; i < walk->look; ++i) script << "wait 0.1\n";
  script << "down " << walk->at.x << " " << walk->at.y << "\n";
  for (int step = 1; step <= 10; ++step)
    script << "move " << walk->at.x + 2 * step << " " << walk->at.y << "\nwait 0.02\n";
  script << "dump dragged.json\nwait 1\ndump held.json\nup " << walk->at.x + 20 << " " << walk->at.y << "\n";
  ASSERT_EQ(farm.run(script.str()), 0);

  const Spot finger{walk->at.x + 20, walk->at.y};
  for (const char* moment : {"dragged.json", "held.json"}) {
    const auto pig = spotOf(farm.dump(moment), walk->tag);
    ASSERT_TRUE(pig.has_value()) << moment;
    EXPECT_LT(apart(*pig, finger), kSlack) << "pig " << walk->tag << " slipped from the finger by " << moment;
  }
}

}  // namespace
