#pragma once

#include <string>

// One breed of pig_about, fields in the read order of getAboutAllData.
// getAbout leaves pNo at 0.
struct BreedRow {
  std::string name;      // a "/" splits a two-line name
  std::string eatable;   // blank-separated food kinds; "" eats anything
  int eatable_time = 0;  // hours a meal lasts
  int food = 0;          // meals needed to become this breed
  int food_comp = 0;
  int isExer = 0;  // 1 when the breed needs grazing
  std::string arrival_comment;
  std::string zukan_comment;
  int rare = 0;  // rarity class 1 to 5
  int maxPrice = 0;
  int minPrice = 0;
  std::string no_young;  // "-"-separated picture numbers; the first is the piglet look
  int lifeSpan = 0;      // hours from arrival to adulthood
  int pNo = 0;           // breed number
};
