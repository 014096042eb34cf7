#pragma once

#include <memory>

namespace eng {

class Node;

// Something that changes a node over time. Run it with Node::runAction. An action that is
// already running on a node is cloned when it is run again elsewhere.
class Action : public std::enable_shared_from_this<Action> {
 public:
  static constexpr int kInvalidTag = -1;

  virtual ~Action() = default;
  virtual void startWithTarget(Node* target) { target_ = target; }
  // Called once when the action finishes or is stopped.
  virtual void stop() { target_ = nullptr; }
  // Advances by dt seconds of virtual time.
  virtual void step(double dt) = 0;
  virtual bool isDone() const = 0;
  virtual std::shared_ptr<Action> clone() const = 0;

  Node* getTarget() const { return target_; }
  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

 protected:
  Node* target_ = nullptr;
  int tag_ = kInvalidTag;
};

// An action with a known length. When it finishes it remembers the part of the last step it
// did not need, which a Sequence or Repeat hands to whatever comes next, so 0.3 s + 0.3 s
// ends at exactly 0.6 s whatever the frame step.
class FiniteTimeAction : public Action {
 public:
  float getDuration() const { return duration_; }
  bool isDone() const override { return done_; }
  double leftover() const { return leftover_; }
  void startWithTarget(Node* target) override;
  std::shared_ptr<FiniteTimeAction> cloneFinite() const;

 protected:
  explicit FiniteTimeAction(float duration) : duration_(duration) {}
  void finish(double leftover);

  float duration_;
  bool done_ = false;
  double leftover_ = 0;
};

// Interpolates from 0 to 1 over its duration; update(t) applies progress t to the target.
class ActionInterval : public FiniteTimeAction {
 public:
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  virtual void update(float t) = 0;
  double getElapsed() const { return elapsed_; }

 protected:
  explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}
  double elapsed_ = 0;
};

// Does its work in one go, in the step that reaches it.
class ActionInstant : public FiniteTimeAction {
 public:
  void step(double dt) override;

 protected:
  ActionInstant() : FiniteTimeAction(0) {}
  virtual void execute() = 0;
};

}  // namespace eng
