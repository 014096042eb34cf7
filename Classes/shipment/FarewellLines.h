#pragma once

#include <string>

// What a pig says as the truck takes it away.
class FarewellLines {
 public:
  static constexpr int kCount = 38;
  static constexpr int kThankfulBreed = 55;

  // Line `index` (0 to 37) in the language; the thankful breed always says its own.
  // An index out of range gives line 0.
  static std::string line(int index, int bType, bool japanese);
  // The line as the popup shows it: English in double quotation marks.
  static std::string shown(int index, int bType, bool japanese);
};
