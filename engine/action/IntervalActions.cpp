/*
 * Changes one property of a node gradually, as a function of the progress t, where 1 is the end.
 * startWithTarget() reads the node's present state and works out what depends on it, so it must
 * run before update(), and a restart begins from wherever the node is by then. MoveBy and JumpBy
 * add small differences to the current position and so combine with other moves; the other actions
 * that write a property set it from their stored start, and the last writer wins. clone() passes
 * on the settings and the tag, not the progress.
 */
#include "engine/action/IntervalActions.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace eng {
namespace {
template <typename T>
std::shared_ptr<T> withTag(std::shared_ptr<T> action, int tag) {
  action->setTag(tag);
  return action;
}

float lerp(float from, float to, float t) { return from + (to - from) * t; }
}  // namespace

// --- move ---

std::shared_ptr<MoveBy> MoveBy::create(float duration, const Vec2& delta) {
  return std::make_shared<MoveBy>(duration, delta);
}
// start_ is not needed by MoveBy's own update(); MoveTo derives its delta from it.
void MoveBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  // Needed on a restart: with the old total still here, the first update would pull the node back
  // by the whole previous move.
  applied_ = {};
}
void MoveBy::update(float t) {
  const Vec2 offset = t >= 1.0f ? delta_ : delta_ * t;
  target_->setPosition(target_->getPosition() + (offset - applied_));
  applied_ = offset;
}
std::shared_ptr<Action> MoveBy::clone() const { return withTag(create(duration_, delta_), tag_); }

std::shared_ptr<MoveTo> MoveTo::create(float duration, const Vec2& position) {
  return std::make_shared<MoveTo>(duration, position);
}
void MoveTo::startWithTarget(Node* target) {
  MoveBy::startWithTarget(target);
  // The distance is known only now, and the base call has to come first because it fills start_.
  delta_ = end_ - start_;
}
// Sets the position instead of adding to it, so moves running alongside are overwritten. The end
// is assigned directly because start_ + delta_ can miss it by a float rounding error.
void MoveTo::update(float t) {
  if (t >= 1.0f) {
    target_->setPosition(end_);
  } else {
    target_->setPosition(start_ + delta_ * t);
  }
}
std::shared_ptr<Action> MoveTo::clone() const { return withTag(create(duration_, end_), tag_); }

// --- jump ---

std::shared_ptr<JumpBy> JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
  return std::make_shared<JumpBy>(duration, delta, height, jumps);
}
void JumpBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getPosition();
  applied_ = {};
}
// Each hop is the parabola 4p(1 - p), which is 0 at both ends and 1 in the middle. With two jumps,
// t = 0.25 gives phase 0.5 and the full height; t = 0.5 gives phase 0, back on the line. Fewer
// than one jump counts as one.
void JumpBy::update(float t) {
  const int jumps = std::max(1, jumps_);
  const float phase = std::fmod(t * static_cast<float>(jumps), 1.0f);
  const float hop = t >= 1.0f ? 0.0f : height_ * 4.0f * phase * (1.0f - phase);
  const Vec2 offset = t >= 1.0f ? delta_ : Vec2(delta_.x * t, delta_.y * t + hop);
  target_->setPosition(target_->getPosition() + (offset - applied_));
  applied_ = offset;
}
std::shared_ptr<Action> JumpBy::clone() const { return withTag(create(duration_, delta_, height_, jumps_), tag_); }

std::shared_ptr<JumpTo> JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
  return std::make_shared<JumpTo>(duration, position, height, jumps);
}
// Keeps JumpBy's update(), so it still adds up with other moves and lands on end_ only if nothing
// else shifts the node meanwhile.
void JumpTo::startWithTarget(Node* target) {
  JumpBy::startWithTarget(target);
  delta_ = end_ - start_;
}
std::shared_ptr<Action> JumpTo::clone() const { return withTag(create(duration_, end_, height_, jumps_), tag_); }

// --- scale ---

std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float scale) { return create(duration, scale, scale); }
std::shared_ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
  return std::make_shared<ScaleTo>(duration, sx, sy);
}
void ScaleTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  startX_ = target->getScaleX();
  startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
  target_->setScaleX(lerp(startX_, endX_, t));
  target_->setScaleY(lerp(startY_, endY_, t));
}
std::shared_ptr<Action> ScaleTo::clone() const { return withTag(create(duration_, endX_, endY_), tag_); }

std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float scale) { return create(duration, scale, scale); }
std::shared_ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy) {
  return std::make_shared<ScaleBy>(duration, sx, sy);
}
// Works out the end from the scale at this start, so repeats compound: a factor of 1.5 takes 2 to
// 3, then 3 to 4.5.
void ScaleBy::startWithTarget(Node* target) {
  ScaleTo::startWithTarget(target);
  endX_ = startX_ * byX_;
  endY_ = startY_ * byY_;
}
std::shared_ptr<Action> ScaleBy::clone() const { return withTag(create(duration_, byX_, byY_), tag_); }

// --- rotate ---

std::shared_ptr<RotateBy> RotateBy::create(float duration, float degrees) {
  return std::make_shared<RotateBy>(duration, degrees);
}
void RotateBy::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getRotation();
}
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }
std::shared_ptr<Action> RotateBy::clone() const { return withTag(create(duration_, delta_), tag_); }

std::shared_ptr<RotateTo> RotateTo::create(float duration, float degrees) {
  return std::make_shared<RotateTo>(duration, degrees);
}
void RotateTo::startWithTarget(Node* target) {
  RotateBy::startWithTarget(target);
  // Going from 350 to 10 gives -340, which becomes +20, so the node turns to 370, the same
  // direction as 10. A difference of exactly 180 or -180 keeps its sign.
  float diff = std::fmod(end_ - start_, 360.0f);
  if (diff > 180.0f) diff -= 360.0f;
  if (diff < -180.0f) diff += 360.0f;
  delta_ = diff;
}
std::shared_ptr<Action> RotateTo::clone() const { return withTag(create(duration_, end_), tag_); }

// --- fade, tint ---

std::shared_ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
  return std::make_shared<FadeTo>(duration, opacity);
}
void FadeTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getOpacity();
}
// Rounds instead of truncating: halfway from 255 to 0 is 127.5, stored as 128.
void FadeTo::update(float t) { target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, end_, t)))); }
std::shared_ptr<Action> FadeTo::clone() const { return withTag(create(duration_, end_), tag_); }

std::shared_ptr<FadeIn> FadeIn::create(float duration) { return std::make_shared<FadeIn>(duration); }
std::shared_ptr<Action> FadeIn::clone() const { return withTag(create(duration_), tag_); }
std::shared_ptr<FadeOut> FadeOut::create(float duration) { return std::make_shared<FadeOut>(duration); }
std::shared_ptr<Action> FadeOut::clone() const { return withTag(create(duration_), tag_); }

std::shared_ptr<TintTo> TintTo::create(float duration, const Color3B& color) {
  return std::make_shared<TintTo>(duration, color);
}
void TintTo::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  start_ = target->getColor();
}
// The channels are blended separately, each rounded to the nearest whole value.
void TintTo::update(float t) {
  auto channel = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(lerp(a, b, t))); };
  target_->setColor({channel(start_.r, end_.r), channel(start_.g, end_.g), channel(start_.b, end_.b)});
}
std::shared_ptr<Action> TintTo::clone() const { return withTag(create(duration_, end_), tag_); }

// --- blink, delay ---

std::shared_ptr<Blink> Blink::create(float duration, int times) { return std::make_shared<Blink>(duration, times); }
void Blink::startWithTarget(Node* target) {
  ActionInterval::startWithTarget(target);
  wasVisible_ = target->isVisible();
}
void Blink::update(float t) {
  // Also keeps a count of zero or less away from the division below, leaving the visibility as it
  // was.
  if (t >= 1.0f || times_ <= 0) {
    target_->setVisible(wasVisible_);
    return;
  }
  // Two blinks give slices of 0.5: hidden at t = 0.1, shown at 0.3, hidden again at 0.6. A node
  // that was invisible at the start is shown in the second halves too.
  const float slice = 1.0f / static_cast<float>(times_);
  target_->setVisible(std::fmod(t, slice) >= slice / 2);
}
// Restores before the base stop(), while target_ can still be used; an action stopped midway would
// otherwise leave the node hidden.
void Blink::stop() {
  if (target_) target_->setVisible(wasVisible_);
  ActionInterval::stop();
}
std::shared_ptr<Action> Blink::clone() const { return withTag(create(duration_, times_), tag_); }

std::shared_ptr<DelayTime> DelayTime::create(float duration) { return std::make_shared<DelayTime>(duration); }
std::shared_ptr<Action> DelayTime::clone() const { return withTag(create(duration_), tag_); }

}  // namespace eng
