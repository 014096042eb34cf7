/*
 * Plays a named sound effect, but only while soundOn is set.
 */
#include "shipment/ShipmentView.h"

#include "engine/Engine.h"

void ShipmentView::playEffect(const char* name) const {
  if (soundOn) eng::Audio::shared().playEffect(name);
}
