#pragma once

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// "Vaccinate this pig?" with yes and no, and the vaccination mark that lands on
// the pig's status popup after a yes.
class VaccineDialog {
 public:
  static constexpr int kTag = 8600;
  static constexpr int kZOrder = 1600;
  static constexpr int kMarkTag = 8700;
  static constexpr int kMarkZOrder = 2500;  // above everything
  static constexpr float kMarkStartScale = 5;
  static constexpr float kMarkSeconds = 0.3f;
  static constexpr float kStatusPopDelay = 0.1f;
  static constexpr float kStoreDelay = 0.3f;

  static const char* question(bool japanese);
  // nullptr when a picture is missing.
  static std::shared_ptr<eng::Node> create(bool japanese, std::function<void(bool yes)> answer);

  // "vaccine.png" at `at`, shrinking from 5 times its size to its own.
  static void showMark(eng::Node& scene, eng::Vec2 at);
  static void removeMark(eng::Node& scene);
};
