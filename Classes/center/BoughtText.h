#pragma once

#include <string>

// How the "bought" popup sets a breed's arrival comment.
class BoughtText {
 public:
  static std::string title(bool japanese);
  // Japanese comments with more than one "。" break after the first one; English ones
  // are wrapped by the label instead.
  static std::string comment(const std::string& text, bool japanese);
  // English: long comments (over 40 bytes) wrap at 0.85 of the popup, short ones at 0.6.
  static float wrapWidth(const std::string& text, float popupWidth);
};
