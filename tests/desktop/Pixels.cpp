/*
 * Compares colours channel by channel and prints them; the tolerance is inclusive, so at 8 a
 * channel of 247 matches 255 and 246 does not.
 */
#include "Pixels.h"

#include <cstdlib>
#include <sstream>

namespace desktoptest {

bool near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

std::string describe(const Rgb& c) {
  std::ostringstream s;
  s << "(" << c.r << "," << c.g << "," << c.b << ")";
  return s.str();
}

}  // namespace desktoptest
