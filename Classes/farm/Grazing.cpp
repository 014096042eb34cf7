/*
 * Leaves the rounding of seconds to WholeHours, whose result sets the threshold.
 */
#include "farm/Grazing.h"

#include "farm/WholeHours.h"

bool Grazing::hasGrazed(double secondsInField) { return WholeHours::of(secondsInField) >= 1; }
