#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "farm/PopupText.h"

namespace eng {
class Node;
}

// The frame of the notice and the event notice: "popupA.png" with a picture above it (optional), lines, and either a
// close button or "yes" and "no". The answer gets true for "yes" only.
class NoticePopup {
 public:
  static constexpr int kTag = 8910;
  static constexpr int kZOrder = 1500;

  struct Block {
    std::vector<std::string> lines;
    float gap = 14;
    PopupText::Style style;
  };
  struct Content {
    std::string ribbon;         // drawn above the frame when set
    std::vector<Block> blocks;  // from the top down
    bool question = false;      // "yes" and "no" instead of the close button
  };
  // nullptr when a picture is missing.
  static std::shared_ptr<eng::Node> create(const Content& content, std::function<void(bool yes)> answer);
};
