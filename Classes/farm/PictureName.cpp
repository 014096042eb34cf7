/*
 * Formats one int into a name, cut at 63 characters.
 */
#include "farm/PictureName.h"

#include <cstdio>

std::string PictureName::numbered(const char* format, int number) {
  char name[64];
  std::snprintf(name, sizeof name, format, number);
  return name;
}
