#pragma once

#include <memory>

namespace eng {
class Node;
}

// Five stars in a row, centred on the node's origin: lit up to the breed's rarity.
class ZukanStars {
 public:
  static constexpr int kStarCount = 5;
  // The picture of star k (1 to 5): "star_1.png" lit, "star_2.png" unlit.
  static const char* pictureFor(int k, int rare) { return k <= rare ? "star_1.png" : "star_2.png"; }
  // nullptr when a star picture is missing.
  static std::shared_ptr<eng::Node> create(int rare);
};
