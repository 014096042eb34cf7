/*
 * Folds window events into one background state: the event calls just record what happened, and
 * poll() reports each change once.
 */
#include "stages/desktop/BackgroundWatch.h"

namespace desktop {

void BackgroundWatch::focusLost(double now) {
  // A second loss in a row must not restart the grace time.
  if (focused_) focusLostAt_ = now;
  focused_ = false;
}

BackgroundWatch::Change BackgroundWatch::poll(double now) {
  const bool away = minimised_ || (!focused_ && now - focusLostAt_ >= grace_);
  if (away == background_) return Change::None;
  background_ = away;
  return away ? Change::EnterBackground : Change::EnterForeground;
}

}  // namespace desktop
