/*
 * Lets exempt breeds pass before a pig's age is compared with the threshold.
 */
#include "shipment/GrowthCheck.h"

bool GrowthCheck::grown(double ageSeconds, int lifeSpanHours, int bType) {
  return exempt(bType) || ageSeconds > threshold(lifeSpanHours);
}
