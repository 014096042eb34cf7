/*
 * Flips the state the caller passes in, not the stored one, so a stale argument saves the opposite
 * of that stale value.
 */
#include "option/OptionSwitches.h"

#include "bridge/GrowthPush.h"
#include "store/SettingsKeys.h"

bool OptionSwitches::flipSound(bool soundOn) {
  const bool next = !soundOn;
  Settings::set(SettingsKeys::isSound, next);
  eng::SettingsStore::shared().flush();
  return next;
}

bool OptionSwitches::flipPush(bool pushOn) {
  const bool next = !pushOn;
  Settings::set(SettingsKeys::isPush, next);
  eng::SettingsStore::shared().flush();
  GrowthPush::shared().setTag(kPushTag, next ? "ON" : "OFF");
  return next;
}
