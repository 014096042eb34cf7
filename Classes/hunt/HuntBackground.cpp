/*
 * Builds the background picture's name; area 3 gives "bg_hunt_03.png".
 */
#include "hunt/HuntBackground.h"

#include <cstdio>

std::string huntBackground(int area) {
  char name[32];
  std::snprintf(name, sizeof name, "bg_hunt_%02d.png", area);
  return name;
}
