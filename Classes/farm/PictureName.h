#pragma once

#include <string>

// Picture and sound names built from a printf format and one number
// ("pig%03d_1.png", "star_%d.png").
class PictureName {
 public:
  static std::string numbered(const char* format, int number);
};
