/*
 * Chooses the remark for a pig by going through its conditions from the most pressing to the most
 * ordinary. pick() returns at the first rule that fits and leaves the everyday remarks to
 * firstStagePiglet() and growing(). All of them return plain indexes into kLines, which text()
 * turns into words.
 */
#include "farm/StatusComment.h"

#include <array>
#include <cstddef>

namespace {

struct Line {
  const char* japanese;
  const char* english;
};

// The rules name these lines by position, so moving one changes what they say. Entries 3 and 4
// share their text, which makes that remark likelier when both can be drawn.
constexpr std::array<Line, StatusComment::kCount> kLines{{
    {"おなか空いてるってよ。", "Starving"},
    {"もう食えねえってよ。", "Seems full"},
    {"段々肥えてきたな。", "Fatter by the day"},
    {"順調に育ってるな。", "Doing good"},
    {"順調に育ってるな。", "Doing good"},
    {"ワクチン打ったか？", "Still not vaccinated?"},
    {"機嫌良さそうだぞ。", "So~happy~"},
    {"こいつぁ良い豚だぞ。", "Nice pig"},
    {"具合悪そうだぞ…！", "Not feeling good!"},
    {"他の豚に移っちまうぞ。", "Contagion Warning"},
    {"もう出荷できるぞ。", "Ready to be sold"},
    {"よくここまで育てた。", "Well farmed"},
    {"値段つかなくなるぞ。", "You worthless pig!"},
    {"早く出荷してやれよ。", "Sell it earlier!"},
    {"こいつぁもう売れねえ。", "Who will want this pig?"},
    {"老いぼれまだいたのか。", "Almost forgot ya"},
}};

constexpr int kOldLook = 900;
constexpr int kSickLook = 901;
constexpr double kOldAfterSeconds = 172800.0;
constexpr double kHourSeconds = 3600.0;
constexpr double kStarvingAtMost = 0.3;
constexpr double kFullAtLeast = 0.7;
constexpr int kDirtyFarmDroppings = 4;
constexpr int kCommonAtMost = 2;

bool isFirstStageLook(int look) { return look == 700 || look == 704 || look == 708 || look == 712 || look == 716; }

}  // namespace

const char* StatusComment::text(int index, bool japanese) {
  if (index < 0 || index >= kCount) return "";
  const Line& line = kLines[static_cast<size_t>(index)];
  return japanese ? line.japanese : line.english;
}

int StatusComment::pick(const Pig& pig, eng::Random48& random) {
  if (pig.look == kOldLook) return 14 + random.pick(2);
  if (pig.look == kSickLook) return 9;
  // A life span of 48 hours gets these lines after more than 96 hours on the farm: 48 of life and
  // 48 of grace.
  if (pig.secondsSinceArrival - pig.lifeSpanHours * kHourSeconds > kOldAfterSeconds) return 12 + random.pick(2);
  if (pig.scaledAgePercent > 100) return 10 + random.pick(2);
  // Hunger is looked at in about half the calls, so a starving pig can still get a later remark.
  if (random.pick(2) == 1) {
    if (pig.fullness <= kStarvingAtMost) return 0;
    if (pig.fullness >= kFullAtLeast) return 1;
  }
  if (pig.droppings >= kDirtyFarmDroppings) return 8;
  return isFirstStageLook(pig.look) ? firstStagePiglet(pig, random) : growing(pig, random);
}

int StatusComment::firstStagePiglet(const Pig& pig, eng::Random48& random) {
  const bool common = pig.rare <= kCommonAtMost;
  // Starting at 6 leaves out the vaccine question; 7 is within reach when rare is above 2.
  if (pig.vaccinated) return common ? 6 : 6 + random.pick(2);
  return common ? 5 + random.pick(2) : 5 + random.pick(3);
}

int StatusComment::growing(const Pig& pig, eng::Random48& random) {
  // Stopping at 4 keeps the vaccine question away from a vaccinated pig.
  if (pig.vaccinated) return pig.grazed ? 2 + random.pick(2) : 2 + random.pick(3);
  if (!pig.grazed) return 2 + random.pick(5);
  // For a grazed pig still without its vaccine, the second "Doing good" becomes the vaccine question.
  const int comment = 2 + random.pick(5);
  return comment == 4 ? 5 : comment;
}
