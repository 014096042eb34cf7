#pragma once

#include <string>

// One item kind of item_about. The item number is the row's position (1-based).
struct ItemKindRow {
  std::string name;
  std::string about;
  int price = 0;
};
