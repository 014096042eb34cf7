#pragma once

#include <string>

// One food kind of food_about. The kind number is the row's position (1-based).
struct FoodKindRow {
  std::string name;
  std::string about;
  int price = 0;
};
