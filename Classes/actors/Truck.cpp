/*
 * Creates a truck sprite with one fixed picture and no animation.
 */
#include "actors/Truck.h"

std::shared_ptr<Truck> Truck::create() {
  auto truck = std::make_shared<Truck>();
  if (!truck->initWithSpriteFrameName("truck.png")) return nullptr;
  return truck;
}
