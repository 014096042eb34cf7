#pragma once

#include <string>

// The picture set and design size chosen once at launch from the OS version text.
struct DisplaySet {
  std::string folder;      // asset search folder: "sd" or "hd"
  float contentScale = 1;  // texture pixels per design point
  float designWidth = 320;
  float designHeight = 480;

  // The leading number of the version picks the set: 2 or less "sd", 3 or more "hd".
  // An empty text counts as "3"; one that does not start with a digit as 0.
  static DisplaySet forOsVersion(const std::string& osVersion);
  static int leadingVersionNumber(const std::string& osVersion);
};
