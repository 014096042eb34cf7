#pragma once

#include <string>

#include "PreparedData.h"

// A data folder as a player's device holds it for the center: on top of the master
// tables and shipped pigs, living pigs, bought items and the points.
class CenterData : public PreparedData {
 public:
  using PreparedData::PreparedData;

  // Piglets of breed 1 in the pen.
  void livingPigs(int count);
  void item(int itemNo, int isUse) const;
  void points(int points) const;
};
