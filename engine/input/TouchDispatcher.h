#pragma once

#include <memory>

#include "engine/input/Touch.h"

namespace eng {

class Node;
class Scene;

// Routes the single touch: on began, widgets that see touches first (menus, text boxes;
// the topmost drawn first; only the top modal's while one is open) may claim it, else the
// scene's handler when its touches are enabled and no modal is open. Only the claimer gets moved / ended / cancelled. A
// touch that begins while another is held cancels the old one.
class TouchDispatcher {
 public:
  void dispatch(Scene* scene, TouchPhase phase, const Vec2& location);
  // Forget the touch (scene replaced); the claimer gets cancelled.
  void cancel();

 private:
  bool began(Scene* scene);
  void deliver(TouchPhase phase);

  Touch touch_;
  bool active_ = false;
  std::weak_ptr<Node> claimer_;
  bool claimedByScene_ = false;
};

}  // namespace eng
