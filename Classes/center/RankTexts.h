#pragma once

#include <string>

#include "center/PigletShop.h"

// Every text of the rank popup, in the device language.
struct RankTexts {
  std::string name;
  std::string priceLine;    // "%spt" with the price, or "Locked"
  std::string description;  // the unlocked or the locked text
  std::string question;     // "" when locked
  std::string costLine;     // "" when locked
  std::string advisorLine;  // "" when unlocked

  static RankTexts of(PigletRank rank, bool unlocked, bool japanese);
};
