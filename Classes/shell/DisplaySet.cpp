/*
 * Picks the picture set and design size from the leading digits of the OS version text.
 */
#include "shell/DisplaySet.h"

#include <cctype>
#include <climits>

int DisplaySet::leadingVersionNumber(const std::string& osVersion) {
  if (osVersion.empty()) return 3;
  long long number = 0;
  // "4.1.2" stops at the first dot and gives 4, so "hd".
  for (const char c : osVersion) {
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    number = number * 10 + (c - '0');
    if (number > INT_MAX) return INT_MAX;
  }
  return static_cast<int>(number);
}

DisplaySet DisplaySet::forOsVersion(const std::string& osVersion) {
  if (leadingVersionNumber(osVersion) <= 2) return {"sd", 1.0f, 320, 480};
  return {"hd", 2.0f, 320, 568};
}
