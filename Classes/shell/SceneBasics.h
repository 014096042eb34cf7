#pragma once

#include <string>

#include "store/SettingsKeys.h"

namespace eng {
class Node;
}

// What every scene does when it is created: a fresh draw sequence, its own copy of the
// sound flag, and the tall-screen check.
struct SceneBasics {
  // Design height of the tall screen; the tall layout moves main elements by half the
  // difference to the short one.
  static constexpr float kTallHeight = 568;
  static constexpr float kTallShift = 44;

  bool soundOn = false;
  bool tall = false;

  // Reseeds the shared generator, reads the sound flag (the center reads it with another
  // default) and checks the visible height.
  static SceneBasics begin(const BoolKey& soundKey = SettingsKeys::isSound);
  static bool isTallScreen();

  // The scene's background picture at the screen centre, behind everything else.
  // False when the picture is missing.
  static bool addBackground(eng::Node& scene, const std::string& picture, int tag = kBackgroundTag);
  static constexpr int kBackgroundTag = 100;
  static constexpr int kBackgroundZ = -100;
};
