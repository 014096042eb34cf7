#pragma once

#include <string>

// One food lying on the farm (food_data).
struct FoodRow {
  int no = 0;
  std::string date;
  int type = 0;  // food kind number
  int pos_x = 0;
  int pos_y = 0;
};
