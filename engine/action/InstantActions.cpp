/*
 * Implements actions that have their whole effect in one execute() call on target_. CallFunc can
 * run without a target; the others dereference it, so they must be started on a node first. The
 * clones are built from the constructor arguments, and the tag is then copied separately.
 */
#include "engine/action/InstantActions.h"

#include "engine/scene/Node.h"

namespace eng {
namespace {
// create() knows nothing of the tag, so a clone made without this step would lose it. Returning
// the base pointer lets each clone() be a single expression.
template <typename T>
std::shared_ptr<Action> tagged(std::shared_ptr<T> action, int tag) {
  action->setTag(tag);
  return action;
}
}  // namespace

std::shared_ptr<CallFunc> CallFunc::create(std::function<void()> function) {
  return std::make_shared<CallFunc>(std::move(function));
}
void CallFunc::execute() {
  // The function may drop the last other reference to the node, so this one holds it until the
  // call returns.
  const std::shared_ptr<Node> keep = target_ ? target_->weak_from_this().lock() : nullptr;
  if (function_) function_();
}
std::shared_ptr<Action> CallFunc::clone() const { return tagged(create(function_), tag_); }

std::shared_ptr<Show> Show::create() { return std::make_shared<Show>(); }
void Show::execute() { target_->setVisible(true); }
std::shared_ptr<Action> Show::clone() const { return tagged(create(), tag_); }

std::shared_ptr<Hide> Hide::create() { return std::make_shared<Hide>(); }
void Hide::execute() { target_->setVisible(false); }
std::shared_ptr<Action> Hide::clone() const { return tagged(create(), tag_); }

std::shared_ptr<RemoveSelf> RemoveSelf::create() { return std::make_shared<RemoveSelf>(); }
void RemoveSelf::execute() {
  // Without this reference the parent's release could destroy the node while its own
  // removeFromParent() is still running.
  const std::shared_ptr<Node> keep = target_->weak_from_this().lock();
  target_->removeFromParent();
}
std::shared_ptr<Action> RemoveSelf::clone() const { return tagged(create(), tag_); }

std::shared_ptr<FlipX> FlipX::create(bool flipped) { return std::make_shared<FlipX>(flipped); }
void FlipX::execute() { target_->setFlippedX(flipped_); }
std::shared_ptr<Action> FlipX::clone() const { return tagged(create(flipped_), tag_); }

std::shared_ptr<Place> Place::create(const Vec2& position) { return std::make_shared<Place>(position); }
void Place::execute() { target_->setPosition(position_); }
std::shared_ptr<Action> Place::clone() const { return tagged(create(position_), tag_); }

}  // namespace eng
