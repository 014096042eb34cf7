#pragma once

#include <functional>

#include "server/ErrPopTable.h"

namespace eng {
class Scene;
}

// How a scene draws its error popup; the farm draws it a little larger.
struct ErrPopLook {
  float backgroundScale = 1.0f;
  float titleSize = 20;

  static ErrPopLook farm() { return {1.1f, 18}; }
};

// The error popup every scene shows: "popupB.png" at the centre, a black title, a red
// message and an OK button below them, opened through the scene's modal layer: the
// scene's other buttons and touches rest while it is open. What OK does is the scene's
// choice.
class ErrPop {
 public:
  static constexpr int kTag = 9200;
  static constexpr int kZOrder = 2000;
  static constexpr int kTitleTag = 1;
  static constexpr int kMessageTag = 2;
  static constexpr int kMenuTag = 3;
  static constexpr float kMessageSize = 15;
  static constexpr const char* kKind = "error";  // in the scene's modal rules

  // Adds the popup for `code` of the scene's table; OK calls `onOk` (after which the
  // scene usually calls close). False when a picture is missing or one is open.
  static bool show(eng::Scene& scene, const ErrPopTable& table, int code, bool japanese, std::function<void()> onOk,
                   const ErrPopLook& look = {});
  static bool show(eng::Scene& scene, const ErrPopText& text, std::function<void()> onOk, const ErrPopLook& look = {});
  static bool isOpen(const eng::Scene& scene);
  static void close(eng::Scene& scene);
};
