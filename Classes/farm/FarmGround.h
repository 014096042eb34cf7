#pragma once

#include <string>

namespace eng {
class Node;
}

// Swaps one of the farm's ground or fence pictures in place, keeping its tag,
// drawing order and position.
class FarmGround {
 public:
  static std::string groundPicture(int groundKind);
  // False, and the old picture kept, when the new one is missing.
  static bool replace(eng::Node& scene, int tag, const std::string& picture);
};
