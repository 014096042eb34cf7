/*
 * Serves the points and button pictures from one fixed table of packs, matching product ids
 * exactly.
 */
#include "center/PointPacks.h"

#include <cstdio>

const std::array<PointPacks::Pack, 4>& PointPacks::all() {
  static constexpr std::array<Pack, 4> packs{{
      {"2000pt", 2000, 6},
      {"12000pt", 12000, 7},
      {"60000pt", 60000, 8},
      {"200000pt", 200000, 9},
  }};
  return packs;
}

int PointPacks::pointsFor(const std::string& productId) {
  for (const Pack& pack : all()) {
    if (productId == pack.productId) return pack.points;
  }
  return 0;
}

std::string PointPacks::buttonPicture(const Pack& pack, bool pressed) {
  char name[24];
  // Button 6 gives "menubar06_1.png" at rest and "menubar06_2.png" while pressed.
  std::snprintf(name, sizeof name, "menubar%02d_%d.png", pack.button, pressed ? 2 : 1);
  return name;
}
