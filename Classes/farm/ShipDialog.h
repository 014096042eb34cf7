#pragma once

#include <functional>
#include <memory>
#include <string>

namespace eng {
class Node;
}

// "Ship this pig?": the pig's picture and breed name with yes and no. Piglets
// cannot be shipped and never get the question.
class ShipDialog {
 public:
  static constexpr int kTag = 8500;
  static constexpr int kZOrder = 1600;
  static constexpr int kTextTag = 1;
  static constexpr int kPigTag = 2;

  static bool refuses(int look) { return look >= 700 && look <= 799; }

  struct Text {
    std::string text;
    float fontSize;
  };
  // A name holding "/" is set on two lines in a smaller size; the question follows.
  static Text text(const std::string& breedName, bool japanese);

  // nullptr when a picture of the frame or its buttons is missing.
  static std::shared_ptr<eng::Node> create(int look, const std::string& breedName, bool japanese,
                                           std::function<void(bool yes)> answer);
};
