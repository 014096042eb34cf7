#pragma once

#include <string>

// One page of the game guide (game_about).
struct GuideRow {
  std::string name;   // title
  std::string about;  // body
};
