#pragma once

#include <string>

// One bought item (item_data).
struct ItemRow {
  int no = 0;
  int itemNo = 0;
  std::string useDate;  // local date-time of purchase
  int isUse = 0;        // 1 in use, 0 stored
};
