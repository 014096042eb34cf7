#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Label;
class Node;
}  // namespace eng

// Helvetica labels of the notice popups and the newspaper.
class PopupText {
 public:
  static constexpr eng::Color3B kBrown{102, 41, 0};

  struct Style {
    float size = 12;
    eng::Color3B color = eng::colors::kBlack;
    float anchorX = 0.5f;  // 0 left-aligned, 0.5 centred
  };
  static std::shared_ptr<eng::Label> add(eng::Node& parent, const std::string& text, eng::Vec2 at, const Style& style);
  // One label per line hung from `first` downwards, `gap` points apart (more for a
  // label of several lines); the y under the last.
  static float addLines(eng::Node& parent, const std::vector<std::string>& lines, eng::Vec2 first, float gap,
                        const Style& style);
  // The centre of the visible area.
  static eng::Vec2 centre();
};
