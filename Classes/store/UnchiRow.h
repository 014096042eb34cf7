#pragma once

#include <string>

// One dropping on the farm (unchi_data).
struct UnchiRow {
  int no = 0;
  std::string date;  // local date-time it was left
  int oya = 0;       // number of the pig that left it
  int pos_x = 0;
  int pos_y = 0;
};
