#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "farm/PopupText.h"

namespace eng {
class Node;
}

// The login bonus, the newspaper bonus and the operator gift: one big popup
// button whose press closes it.
class BonusPop {
 public:
  static constexpr int kTag = 8930;
  static constexpr int kZOrder = 1500;

  // A picture (when `picture` is set) or a text, centred at `fromTop` points
  // below the popup's top edge.
  struct Part {
    std::string picture;
    std::string text;
    float fromTop = 0;
    PopupText::Style style;
  };
  // nullptr when a picture is missing.
  static std::shared_ptr<eng::Node> create(const std::vector<Part>& parts, std::function<void()> onClose);
};
