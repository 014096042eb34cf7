/*
 * Copies three settings into a plain value; a later entry shows only in a new call.
 */
#include "option/EventState.h"

#include "store/SettingsKeys.h"

EventState EventState::stored() {
  EventState state;
  state.status = Settings::get(SettingsKeys::eventStatus);
  state.entered = Settings::get(SettingsKeys::isEntry);
  state.course = Settings::get(SettingsKeys::eventRank);
  return state;
}
