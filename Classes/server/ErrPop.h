#pragma once

#include <functional>

#include "server/ErrPopTable.h"

namespace eng {
class Node;
}

// How a scene draws its error popup; the farm draws it a little larger.
struct ErrPopLook {
  float backgroundScale = 1.0f;
  float titleSize = 20;

  static ErrPopLook farm() { return {1.1f, 18}; }
};

// The error popup every scene shows: "popupB.png" at the centre, a black title, a red
// message and an OK button below them. While it is open the scene's other buttons and
// touches are held off. What OK does is the scene's choice.
class ErrPop {
 public:
  static constexpr int kTag = 9200;
  static constexpr int kZOrder = 2000;
  static constexpr int kTitleTag = 1;
  static constexpr int kMessageTag = 2;
  static constexpr int kMenuTag = 3;
  static constexpr float kMessageSize = 15;

  // Adds the popup for `code` of the scene's table; OK calls `onOk` (after which the
  // scene usually calls close). False when a picture is missing or one is open.
  static bool show(eng::Node& scene, const ErrPopTable& table, int code, bool japanese, std::function<void()> onOk,
                   const ErrPopLook& look = {});
  static bool show(eng::Node& scene, const ErrPopText& text, std::function<void()> onOk, const ErrPopLook& look = {});
  static bool isOpen(const eng::Node& scene);
  static void close(eng::Node& scene);
};
