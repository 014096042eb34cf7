#pragma once

#include <functional>
#include <memory>

#include "shell/SceneFlow.h"

namespace eng {
class Menu;
}

// The row of four buttons along the top edge of the farm, center, picture book and
// options scenes. Each press replaces the running scene by a new one of that kind;
// the farm's own button does nothing on the farm.
class MenuBar {
 public:
  static constexpr int kTag = 60;      // the bar within its scene
  static constexpr int kZOrder = 500;  // above the scene's content, below popups
  static constexpr int kCenterTag = 50;
  static constexpr int kFarmTag = 51;
  static constexpr int kZukanTag = 52;
  static constexpr int kOptionTag = 53;

  // `current` is the scene that shows the bar; its button is drawn in the selected look.
  // `beforeLeave` runs just before a press opens a scene (the farm stops its music there).
  // nullptr when a button picture is missing.
  static std::shared_ptr<eng::Menu> create(SceneKind current, bool soundOn, std::function<void()> beforeLeave = {});

  // What a press of the button for `target` does on the `current` scene.
  static void press(SceneKind current, SceneKind target, bool soundOn, const std::function<void()>& beforeLeave);
};
