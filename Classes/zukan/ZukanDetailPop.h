#pragma once

#include <functional>
#include <memory>

#include "engine/base/Geometry.h"
#include "store/BreedRow.h"
#include "zukan/ZukanTexts.h"

namespace eng {
class Node;
}

// The popup of one discovered breed: its two pictures, name, picture-book text, rarity
// and facts. The whole popup is a button that closes it.
class ZukanDetailPop {
 public:
  struct Shipped {
    int count = 0;     // pigs of the breed shipped so far
    int maxPrice = 0;  // the best price among them
  };
  // nullptr when the frame picture is missing.
  static std::shared_ptr<eng::Node> create(const BreedRow& row, int breed, const Shipped& shipped,
                                           const ZukanTexts& texts, const eng::Vec2& centre,
                                           std::function<void()> onClose);
};
