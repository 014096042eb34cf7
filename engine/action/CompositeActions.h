#pragma once

#include <memory>
#include <vector>

#include "engine/action/Action.h"

namespace eng {

using FiniteActions = std::vector<std::shared_ptr<FiniteTimeAction>>;

// Runs its parts one after the other. A part that finishes mid-step hands the rest of the
// step to the next part, and instant parts run in the step that reaches them.
class Sequence : public FiniteTimeAction {
 public:
  // Sequence::create({MoveBy::create(0.3f, {0, 15}), CallFunc::create(f)})
  static std::shared_ptr<Sequence> create(FiniteActions actions);
  explicit Sequence(FiniteActions actions);
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void stop() override;
  std::shared_ptr<Action> clone() const override;

 private:
  FiniteActions actions_;
  size_t current_ = 0;
  bool currentStarted_ = false;
};

// Runs its parts at the same time; it lasts as long as the longest.
class Spawn : public FiniteTimeAction {
 public:
  static std::shared_ptr<Spawn> create(FiniteActions actions);
  explicit Spawn(FiniteActions actions);
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void stop() override;
  std::shared_ptr<Action> clone() const override;

 private:
  FiniteActions actions_;
  double elapsed_ = 0;
};

// Runs one action `times` times in a row, restarting it each time.
class Repeat : public FiniteTimeAction {
 public:
  static std::shared_ptr<Repeat> create(const std::shared_ptr<FiniteTimeAction>& action, unsigned times);
  Repeat(const std::shared_ptr<FiniteTimeAction>& action, unsigned times);
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void stop() override;
  std::shared_ptr<Action> clone() const override;

 private:
  std::shared_ptr<FiniteTimeAction> inner_;
  unsigned times_;
  unsigned completed_ = 0;
};

// Restarts one action for ever. An instant inner action runs once per step.
class RepeatForever : public Action {
 public:
  static std::shared_ptr<RepeatForever> create(const std::shared_ptr<FiniteTimeAction>& action);
  explicit RepeatForever(const std::shared_ptr<FiniteTimeAction>& action) : inner_(action) {}
  void startWithTarget(Node* target) override;
  void step(double dt) override;
  void stop() override;
  bool isDone() const override { return false; }
  std::shared_ptr<Action> clone() const override;
  const std::shared_ptr<FiniteTimeAction>& getInnerAction() const { return inner_; }

 private:
  std::shared_ptr<FiniteTimeAction> inner_;
};

}  // namespace eng
