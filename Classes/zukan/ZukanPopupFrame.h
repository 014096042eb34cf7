#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Label;
class MenuItemImage;
}  // namespace eng

// The shell every picture-book popup shares: the frame picture is one big button that
// closes the popup. The book opens it as a modal, so no other touch (page arrows, menu
// bar, icons) reaches the book while it is up.
struct ZukanPopupFrame {
  std::shared_ptr<eng::Node> root;
  std::shared_ptr<eng::MenuItemImage> button;

  // Nothing (root null) when the frame picture is missing.
  static ZukanPopupFrame create(const std::string& framePicture, const eng::Vec2& centre,
                                std::function<void()> onClose);

  // A label in the book's font.
  static std::shared_ptr<eng::Label> label(const std::string& text, float fontSize, const eng::Color3B& colour);
  // Adds a picture (sheet frame or file) at a place; false when it is missing.
  bool addPicture(const std::string& picture, const eng::Vec2& position, int z = 1) const;
};
