/*
 * A colour type for pixel checks, with a tolerant comparison and a printable form.
 */
#pragma once

#include <string>

namespace desktoptest {

struct Rgb {
  // Plain ints, so a channel can also hold -1 for a pixel outside the picture.
  int r = 0, g = 0, b = 0;
};

bool near(const Rgb& a, const Rgb& b, int tolerance = 8);
std::string describe(const Rgb& c);

}  // namespace desktoptest
