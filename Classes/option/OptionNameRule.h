#pragma once

#include <string>

// The options' name check. It is the registration's check with one more refused
// character, the yen sign, which the server's name pages cannot show.
class OptionNameRule {
 public:
  static constexpr const char* kYen = "\u00a5";

  // 0 when the name may be sent, else the error popup code: 2 empty, 3 too long
  // (10 characters in Japanese, 20 in English), 4 a refused character.
  static int errorCode(const std::string& name, bool japanese);
};
