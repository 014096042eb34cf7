/*
 * Runs child actions as one action by handing time down to them. Sequence, Repeat and
 * RepeatForever take leftover() from a finished child and feed it to the next child or round,
 * while Spawn gives its children the same dt and keeps its own clock. A child's step can run code
 * that stops the composite itself, so target_ is tested after it, before more state is touched.
 * Children hold their own run state, so clone() copies them as well, and the copy starts from the
 * beginning.
 */
#include "engine/action/CompositeActions.h"

#include <algorithm>

namespace eng {
namespace {
FiniteActions cloneAll(const FiniteActions& actions) {
  FiniteActions copies;
  copies.reserve(actions.size());
  for (const auto& a : actions) copies.push_back(a->cloneFinite());
  return copies;
}

float totalDuration(const FiniteActions& actions) {
  float sum = 0;
  for (const auto& a : actions) sum += a->getDuration();
  return sum;
}

float longestDuration(const FiniteActions& actions) {
  float longest = 0;
  for (const auto& a : actions) longest = std::max(longest, a->getDuration());
  return longest;
}

// With nulls removed here, Sequence and Spawn can use their parts unchecked. A list of nothing but
// nulls becomes an empty one.
FiniteActions withoutNulls(FiniteActions actions) {
  std::erase(actions, nullptr);
  return actions;
}
}  // namespace

// --- Sequence ---

std::shared_ptr<Sequence> Sequence::create(FiniteActions actions) {
  return std::make_shared<Sequence>(std::move(actions));
}

// The base class is built before actions_ exists, so it gets 0 and the real length is set in the
// body: parts of 0.3 and 0.5 give 0.8.
Sequence::Sequence(FiniteActions actions) : FiniteTimeAction(0), actions_(withoutNulls(std::move(actions))) {
  duration_ = totalDuration(actions_);
}

void Sequence::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  current_ = 0;
  currentStarted_ = false;
  if (!actions_.empty()) {
    actions_[0]->startWithTarget(target);
    currentStarted_ = true;
  }
}

// With parts of 0.3 and 0.5, a step of 0.4 ends the first and gives the remaining 0.1 to the
// second. An empty sequence finishes on its first step with all of dt unused.
void Sequence::step(double dt) {
  if (done_) return;
  double remaining = dt;
  while (current_ < actions_.size()) {
    const std::shared_ptr<FiniteTimeAction> part = actions_[current_];
    // Later parts start only when reached, so that one like MoveTo reads the position its
    // predecessors left.
    if (!currentStarted_) {
      part->startWithTarget(target_);
      currentStarted_ = true;
    }
    part->step(remaining);
    if (!target_) return;  // stopped from inside (a callback removed the node)
    if (!part->isDone()) return;
    remaining = part->leftover();
    part->stop();
    ++current_;
    currentStarted_ = false;
  }
  finish(remaining);
}

// At most one part is running: earlier ones were stopped in step() and later ones have not
// started. After the last part current_ equals the size, hence the bounds test.
void Sequence::stop() {
  if (current_ < actions_.size() && currentStarted_) actions_[current_]->stop();
  currentStarted_ = false;
  FiniteTimeAction::stop();
}

std::shared_ptr<Action> Sequence::clone() const {
  auto copy = create(cloneAll(actions_));
  copy->setTag(tag_);
  return copy;
}

// --- Spawn ---

std::shared_ptr<Spawn> Spawn::create(FiniteActions actions) { return std::make_shared<Spawn>(std::move(actions)); }

Spawn::Spawn(FiniteActions actions) : FiniteTimeAction(0), actions_(withoutNulls(std::move(actions))) {
  duration_ = longestDuration(actions_);
}

void Spawn::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  elapsed_ = 0;
  for (const auto& a : actions_) a->startWithTarget(target);
}

// A part that finishes is stopped once and skipped from then on, which relies on isDone() staying
// true after stop().
void Spawn::step(double dt) {
  if (done_) return;
  elapsed_ += dt;
  bool allDone = true;
  for (const auto& a : actions_) {
    if (a->isDone()) continue;
    a->step(dt);
    if (!target_) return;
    if (a->isDone()) {
      a->stop();
    } else {
      allDone = false;
    }
  }
  // For parts of 0.3 and 0.5, steps of 0.4 and 0.2 leave 0.6 - 0.5 = 0.1 unused. An empty spawn
  // finishes on its first step.
  if (allDone) finish(elapsed_ - duration_);
}

void Spawn::stop() {
  for (const auto& a : actions_) {
    if (!a->isDone() && a->getTarget()) a->stop();
  }
  FiniteTimeAction::stop();
}

std::shared_ptr<Action> Spawn::clone() const {
  auto copy = create(cloneAll(actions_));
  copy->setTag(tag_);
  return copy;
}

// --- Repeat ---

std::shared_ptr<Repeat> Repeat::create(const std::shared_ptr<FiniteTimeAction>& action, unsigned times) {
  return std::make_shared<Repeat>(action, times);
}

// Reads the parameter, not inner_, because the base is initialised before the members.
Repeat::Repeat(const std::shared_ptr<FiniteTimeAction>& action, unsigned times)
    : FiniteTimeAction(action ? action->getDuration() * static_cast<float>(times) : 0), inner_(action), times_(times) {}

void Repeat::startWithTarget(Node* target) {
  FiniteTimeAction::startWithTarget(target);
  completed_ = 0;
  if (inner_ && times_ > 0) inner_->startWithTarget(target);
}

void Repeat::step(double dt) {
  if (done_) return;
  double remaining = dt;
  while (inner_ && completed_ < times_) {
    inner_->step(remaining);
    if (!target_) return;
    if (!inner_->isDone()) return;
    remaining = inner_->leftover();
    inner_->stop();
    ++completed_;
    // No restart after the last round, so completed_ == times_ means nothing is running; stop()
    // depends on that.
    if (completed_ < times_) inner_->startWithTarget(target_);
  }
  finish(remaining);
}

void Repeat::stop() {
  if (inner_ && completed_ < times_ && inner_->getTarget()) inner_->stop();
  FiniteTimeAction::stop();
}

std::shared_ptr<Action> Repeat::clone() const {
  auto copy = create(inner_ ? inner_->cloneFinite() : nullptr, times_);
  copy->setTag(tag_);
  return copy;
}

// --- RepeatForever ---

std::shared_ptr<RepeatForever> RepeatForever::create(const std::shared_ptr<FiniteTimeAction>& action) {
  return std::make_shared<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
  Action::startWithTarget(target);
  if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::step(double dt) {
  if (!inner_) return;
  double remaining = dt;
  for (;;) {
    inner_->step(remaining);
    if (!target_) return;
    if (!inner_->isDone()) return;
    remaining = inner_->leftover();
    inner_->stop();
    // Restarted before the length test below, so an instant action is ready for the next step even
    // though this one ends here.
    inner_->startWithTarget(target_);
    // Something without length would loop for ever within one step.
    if (inner_->getDuration() <= 0) return;
  }
}

void RepeatForever::stop() {
  if (inner_ && inner_->getTarget()) inner_->stop();
  Action::stop();
}

std::shared_ptr<Action> RepeatForever::clone() const {
  auto copy = create(inner_ ? inner_->cloneFinite() : nullptr);
  copy->setTag(tag_);
  return copy;
}

}  // namespace eng
