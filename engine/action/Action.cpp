/*
 * Carries actions from start through step to finish, turning elapsed seconds into progress for
 * update(). A new start clears the done flag, the leftover and the elapsed time, so the same
 * object can run again.
 */
#include "engine/action/Action.h"

#include <algorithm>

namespace eng {
namespace {
// Frame steps are floats; an action this close to its end has ended.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void FiniteTimeAction::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  done_ = false;
  leftover_ = 0;
}

std::shared_ptr<FiniteTimeAction> FiniteTimeAction::cloneFinite() const {
  return std::static_pointer_cast<FiniteTimeAction>(clone());
}

void FiniteTimeAction::finish(double leftover) {
  done_ = true;
  leftover_ = std::max(0.0, leftover);
}

void ActionInterval::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
}

void ActionInterval::step(double dt) {
  if (done_) return;
  elapsed_ += dt;
  // With a duration of 0.3 and 0.25 elapsed, a step of 0.1 gives update(1) and a leftover of 0.05.
  // A zero duration ends here too and never reaches the division.
  if (elapsed_ + kTimeEpsilon >= duration_) {
    update(1.0f);
    finish(elapsed_ - duration_);
  } else {
    update(static_cast<float>(elapsed_ / duration_));
  }
}

void ActionInstant::step(double dt) {
  if (done_) return;
  execute();
  finish(dt);
}

}  // namespace eng
