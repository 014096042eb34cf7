/*
 * Decides when a pig leaves a dropping, with separate rules for a farm being watched and for hours
 * spent away.
 */
#include "farm/UnchiRules.h"

#include "farm/WholeHours.h"
#include "store/Util.h"

namespace {
constexpr int kLeftX = 20;
constexpr int kWidthSpan = 280;
constexpr int kTopY = 300;
constexpr float kCatchUpLift = 30;
constexpr double kHour = 3600.0;
}  // namespace

bool UnchiRules::leftOneLately(const std::vector<UnchiRow>& rows, int oyaNo) {
  // Walks from the back, so the first match is the pig's last row in the list, and that row alone
  // decides.
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (row->oya != oyaNo) continue;
    return WholeHours::of(Util::pastTimeCheck(row->date)) <= 1;
  }
  return false;
}

bool UnchiRules::liveDraw(eng::Random48& random) { return random.pick(10) == 1; }

int UnchiRules::pigPastMakeUnchi(int no, double secondsAway, float bottom, eng::Random48& random) {
  if (static_cast<int>(Util::getAllUnchiData().size()) >= kCatchUpLimit) return 0;
  // Part hours are dropped: 9000 seconds away gives 2 draws.
  const int hours = static_cast<int>(secondsAway / kHour);
  const int low = static_cast<int>(bottom + kCatchUpLift);
  int added = 0;
  for (int hour = 1; hour <= hours; ++hour) {
    if (random.pick(10) != 1) continue;
    const int x = kLeftX + random.pick(kWidthSpan);
    // With low at 120, y runs from 120 to 299. When low reaches 300 there is no span left to draw
    // from, and y stays at low.
    const int y = low + (kTopY > low ? random.pick(kTopY - low) : 0);
    Util::regUnchidData(no, x, y);
    ++added;
  }
  return added;
}
