#pragma once

#include <functional>
#include <memory>

namespace eng {
class Menu;
}

// The "yes" and "no" buttons of the farm's questions, side by side 10 points apart.
class YesNoMenu {
 public:
  static constexpr float kPadding = 10;
  // nullptr when a button picture is missing. `answer` gets true for "yes".
  static std::shared_ptr<eng::Menu> create(std::function<void(bool yes)> answer);
};
