#pragma once

#include <memory>
#include <string>

#include "engine/input/Touch.h"
#include "engine/scene/Node.h"
#include "engine/ui/ModalLayer.h"

namespace eng {

// A screen of the game. Exactly one runs at a time; the Director replaces it, never stacks it.
// Subclasses build their widgets in their create()/init and receive input through the virtuals.
class Scene : public Node {
 public:
  static std::shared_ptr<Scene> create();
  Scene();

  const char* kind() const override { return "scene"; }
  // Class name shown in dumps and in the event log ("GameLayer").
  virtual std::string className() const { return "Scene"; }

  // Single touch. Return true from onTouchBegan to claim the touch: only a claimed touch
  // gets moved / ended / cancelled. Menus and text boxes see a touch first.
  virtual bool onTouchBegan(const Touch&) { return false; }
  virtual void onTouchMoved(const Touch&) {}
  virtual void onTouchEnded(const Touch&) {}
  virtual void onTouchCancelled(const Touch&) {}
  void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
  bool isTouchEnabled() const { return touchEnabled_; }
  // Whether onTouchBegan is asked now: touches on and no modal open.
  bool hearsTouches() const { return touchEnabled_ && modals_.empty(); }

  // Accelerometer samples, delivered every interval while enabled.
  virtual void onAcceleration(const Acceleration&) {}
  void setAccelerometerEnabled(bool enabled) { accelerometerEnabled_ = enabled; }
  bool isAccelerometerEnabled() const { return accelerometerEnabled_; }
  void setAccelerometerInterval(float seconds) { accelerometerInterval_ = seconds; }
  float getAccelerometerInterval() const { return accelerometerInterval_; }

  // The device back key, delivered only while the keypad is enabled.
  virtual void onKeyBackClicked() {}
  void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
  bool isKeypadEnabled() const { return keypadEnabled_; }

  // What the scene shows on top of itself: while a modal is open, the scene's touches,
  // its other widgets and the back key rest (see ModalLayer).
  ModalLayer& modals() { return modals_; }
  const ModalLayer& modals() const { return modals_; }

 private:
  bool touchEnabled_ = false;
  bool accelerometerEnabled_ = false;
  float accelerometerInterval_ = 1.0f / 60.0f;
  bool keypadEnabled_ = false;
  ModalLayer modals_{*this};
};

}  // namespace eng
