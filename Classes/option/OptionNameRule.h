#pragma once

#include <string>

// The options' name check: the registration's check in the name-change form of the
// shared name rule (which also refuses the yen sign).
class OptionNameRule {
 public:
  // 0 when the name may be sent, else the error popup code: 2 empty, 3 too long
  // (10 characters in Japanese, 20 in English), 4 a refused character.
  static int errorCode(const std::string& name, bool japanese);
};
