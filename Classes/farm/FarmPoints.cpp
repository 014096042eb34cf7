/*
 * Reads and changes the points balance, verifying the seal before using the stored value.
 */
#include "farm/FarmPoints.h"

#include "engine/base/Log.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"

int FarmPoints::read() {
  TamperCheck::forThisDevice().verify();
  return Settings::get(SettingsKeys::point_key);
}

// Sets no lower limit, so a caller that pays must compare the price first.
int FarmPoints::add(int delta) {
  const TamperCheck seal = TamperCheck::forThisDevice();
  seal.verify();
  const int before = Settings::get(SettingsKeys::point_key);
  if (!seal.storePoints(before + delta)) {
    eng::log("points could not be stored");
    seal.storePoints(before);
    return -1;
  }
  return before + delta;
}
