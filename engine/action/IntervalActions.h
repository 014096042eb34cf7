/*
 * Declares the timed actions on a node's position, scale, rotation, opacity, colour and
 * visibility, plus a plain wait. Constructors store only the request; values that depend on the
 * node are filled in by startWithTarget(), and update() then works from both. The variants that go
 * to a fixed value or multiply one derive from a sibling and mostly replace only the start step,
 * which is why the shared fields are protected. An object holds the state of one run, so use
 * clone() to run the same action on several nodes at once.
 */
#pragma once

#include <memory>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// Moves by steps, so it adds up with other moves running on the same node.
class MoveBy : public ActionInterval {
 public:
  static std::shared_ptr<MoveBy> create(float duration, const Vec2& delta);
  MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::shared_ptr<Action> clone() const override;

 protected:
  // Fixed for MoveBy, but recomputed by MoveTo at each start.
  Vec2 delta_;
  Vec2 start_;
  // The part of the delta already added to the node in this run.
  Vec2 applied_;
};

// Ends exactly on the position.
class MoveTo : public MoveBy {
 public:
  static std::shared_ptr<MoveTo> create(float duration, const Vec2& position);
  // The empty delta is a placeholder until startWithTarget() knows where the node is.
  MoveTo(float duration, const Vec2& position) : MoveBy(duration, {}), end_(position) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::shared_ptr<Action> clone() const override;

 private:
  // Kept apart from delta_ so that clone() and restarts still have the requested position.
  Vec2 end_;
};

// Hops along a straight line: `jumps` arcs of the given height. Moves by steps like MoveBy.
class JumpBy : public ActionInterval {
 public:
  static std::shared_ptr<JumpBy> create(float duration, const Vec2& delta, float height, int jumps);
  JumpBy(float duration, const Vec2& delta, float height, int jumps)
      : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::shared_ptr<Action> clone() const override;

 protected:
  Vec2 delta_;
  // Peak of each arc above the straight line, added to y; a negative value makes the arcs dip
  // below it.
  float height_;
  // Values below 1 are treated as 1 when updating.
  int jumps_;
  Vec2 start_;
  Vec2 applied_;
};

// Converts a fixed destination into a JumpBy delta at the start. The path is still applied in
// steps, so a simultaneous move shifts the landing point.
class JumpTo : public JumpBy {
 public:
  static std::shared_ptr<JumpTo> create(float duration, const Vec2& position, float height, int jumps);
  JumpTo(float duration, const Vec2& position, float height, int jumps)
      : JumpBy(duration, {}, height, jumps), end_(position) {}
  void startWithTarget(Node* target) override;
  std::shared_ptr<Action> clone() const override;

 private:
  Vec2 end_;
};

// Blends both axes from the scale found at the start to fixed end values; the overload with one
// scale uses it for both.
class ScaleTo : public ActionInterval {
 public:
  static std::shared_ptr<ScaleTo> create(float duration, float scale);
  static std::shared_ptr<ScaleTo> create(float duration, float scaleX, float scaleY);
  ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::shared_ptr<Action> clone() const override;

 protected:
  // ScaleBy overwrites these at each start.
  float endX_, endY_;
  float startX_ = 1, startY_ = 1;
};

// Multiplies the scale the node has when the action starts.
class ScaleBy : public ScaleTo {
 public:
  static std::shared_ptr<ScaleBy> create(float duration, float scale);
  static std::shared_ptr<ScaleBy> create(float duration, float scaleX, float scaleY);
  ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
  void startWithTarget(Node* target) override;
  std::shared_ptr<Action> clone() const override;

 private:
  // The factors as requested. They cannot live in endX_ and endY_, which hold the computed result
  // after a start, and clone() needs the originals.
  float byX_, byY_;
};

// Turns by the full signed amount, so 720 makes two whole turns. The angle is set from start_, so
// two rotations running together do not add up.
class RotateBy : public ActionInterval {
 public:
  static std::shared_ptr<RotateBy> create(float duration, float degrees);
  RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::shared_ptr<Action> clone() const override;

 protected:
  // Signed degrees for the whole run; RotateTo replaces it at each start with a value from -180 to
  // 180.
  float delta_;
  float start_ = 0;
};

// Turns the shorter way round to the given angle.
class RotateTo : public RotateBy {
 public:
  static std::shared_ptr<RotateTo> create(float duration, float degrees);
  RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
  void startWithTarget(Node* target) override;
  std::shared_ptr<Action> clone() const override;

 private:
  float end_;
};

// Blends from the opacity the node has at the start, not from a fixed value.
class FadeTo : public ActionInterval {
 public:
  static std::shared_ptr<FadeTo> create(float duration, uint8_t opacity);
  FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::shared_ptr<Action> clone() const override;

 protected:
  uint8_t end_;
  uint8_t start_ = 255;
};

// Goes up to 255 from the present opacity, so a node that is already opaque shows no change. Set
// the opacity to 0 beforehand for a fade from nothing.
class FadeIn : public FadeTo {
 public:
  static std::shared_ptr<FadeIn> create(float duration);
  explicit FadeIn(float duration) : FadeTo(duration, 255) {}
  std::shared_ptr<Action> clone() const override;
};

// Ends at opacity 0 but leaves the visible flag and the parent alone; follow it with Hide or
// RemoveSelf if the node should go.
class FadeOut : public FadeTo {
 public:
  static std::shared_ptr<FadeOut> create(float duration);
  explicit FadeOut(float duration) : FadeTo(duration, 0) {}
  std::shared_ptr<Action> clone() const override;
};

class TintTo : public ActionInterval {
 public:
  static std::shared_ptr<TintTo> create(float duration, const Color3B& color);
  TintTo(float duration, const Color3B& color) : ActionInterval(duration), end_(color) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  std::shared_ptr<Action> clone() const override;

 private:
  Color3B end_;
  Color3B start_;
};

// Hides and shows the node `times` times over the duration (hidden in the first half of
// each blink); the visibility it had comes back when the action ends or is stopped.
class Blink : public ActionInterval {
 public:
  static std::shared_ptr<Blink> create(float duration, int times);
  Blink(float duration, int times) : ActionInterval(duration), times_(times) {}
  void startWithTarget(Node* target) override;
  void update(float t) override;
  void stop() override;
  std::shared_ptr<Action> clone() const override;

 private:
  int times_;
  // Read at each start and written back by update() at the end and by stop().
  bool wasVisible_ = true;
};

// Changes nothing on the node; its duration alone holds back what follows it in a Sequence.
class DelayTime : public ActionInterval {
 public:
  static std::shared_ptr<DelayTime> create(float duration);
  explicit DelayTime(float duration) : ActionInterval(duration) {}
  void update(float) override {}
  std::shared_ptr<Action> clone() const override;
};

}  // namespace eng
