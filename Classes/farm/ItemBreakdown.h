#pragma once

#include "farm/FarmItems.h"
#include "farm/ItemCheck.h"

class PigHerd;
namespace eng {
class Node;
}

// What an item found worn out by the item check changes on the farm being shown:
// a flooring's end shows the plain ground, a broken machine smokes and stops
// working. The growth multiplier keeps its value until the farm is rebuilt.
class ItemBreakdown {
 public:
  static void apply(const ItemCheck::Found& found, eng::Node& scene, int groundTag, FarmItems& items, PigHerd& herd);
};
