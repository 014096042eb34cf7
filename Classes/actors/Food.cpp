/*
 * Builds a food sprite from the frame its kind number names, so kind 3 shows "food_03.png".
 */
#include "actors/Food.h"

#include <cstdio>

std::string Food::frameName(int kind) {
  char name[32];
  std::snprintf(name, sizeof name, "food_%02d.png", kind);
  return name;
}

std::shared_ptr<Food> Food::create(int kind) {
  auto food = std::make_shared<Food>();
  if (!food->initWithSpriteFrameName(frameName(kind))) return nullptr;
  food->kind_ = kind;
  return food;
}
