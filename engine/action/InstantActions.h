/*
 * Declares actions without length that change a node, or call a function, in a single execute().
 * Their fields are set at construction and stay unchanged by running, so one object can be run
 * again, for example by Repeat, with the same effect.
 */
#pragma once

#include <functional>
#include <memory>

#include "engine/action/Action.h"
#include "engine/base/Geometry.h"

namespace eng {

// Calls a function. The target node is kept alive while the function runs.
class CallFunc : public ActionInstant {
 public:
  static std::shared_ptr<CallFunc> create(std::function<void()> function);
  explicit CallFunc(std::function<void()> function) : function_(std::move(function)) {}
  std::shared_ptr<Action> clone() const override;

 protected:
  void execute() override;

 private:
  // May be empty; execute() then does nothing. A clone copies the function object, so values
  // captured by copy are duplicated while captured pointers still lead to the same objects.
  std::function<void()> function_;
};

class Show : public ActionInstant {
 public:
  static std::shared_ptr<Show> create();
  std::shared_ptr<Action> clone() const override;

 protected:
  void execute() override;
};

class Hide : public ActionInstant {
 public:
  static std::shared_ptr<Hide> create();
  std::shared_ptr<Action> clone() const override;

 protected:
  void execute() override;
};

// Removes the target from its parent (which releases it).
class RemoveSelf : public ActionInstant {
 public:
  static std::shared_ptr<RemoveSelf> create();
  std::shared_ptr<Action> clone() const override;

 protected:
  void execute() override;
};

// Sets the flip state to the given value instead of toggling it, so running it twice equals
// running it once.
class FlipX : public ActionInstant {
 public:
  static std::shared_ptr<FlipX> create(bool flipped);
  explicit FlipX(bool flipped) : flipped_(flipped) {}
  std::shared_ptr<Action> clone() const override;

 protected:
  void execute() override;

 private:
  bool flipped_;
};

// Overwrites the position outright, whatever other moves have added to it.
class Place : public ActionInstant {
 public:
  static std::shared_ptr<Place> create(const Vec2& position);
  explicit Place(const Vec2& position) : position_(position) {}
  std::shared_ptr<Action> clone() const override;

 protected:
  void execute() override;

 private:
  Vec2 position_;
};

}  // namespace eng
