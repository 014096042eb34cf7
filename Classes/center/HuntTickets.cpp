/*
 * Keeps the two ticket counts in the settings store and flushes after each change, so a spent or
 * returned ticket is written out at once. A challenge is checked with challengeCode before
 * spend().
 */
#include "center/HuntTickets.h"

#include "center/PigletShop.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

const IntKey& keyOf(HuntMap::Ticket ticket) {
  return ticket == HuntMap::Ticket::Rare ? SettingsKeys::rare_chiket : SettingsKeys::nomal_chiket;
}

// `changed` is only ever raised, so one flag serves both counts and readForMap flushes once at
// most.
int normalised(const IntKey& key, bool& changed) {
  const int stored = Settings::get(key);
  if (stored >= 0) return stored;
  Settings::set(key, 0);
  changed = true;
  return 0;
}

}  // namespace

HuntTickets::Counts HuntTickets::readForMap() {
  bool changed = false;
  Counts counts;
  counts.normal = normalised(SettingsKeys::nomal_chiket, changed);
  counts.rare = normalised(SettingsKeys::rare_chiket, changed);
  if (changed) eng::SettingsStore::shared().flush();
  return counts;
}

int HuntTickets::count(HuntMap::Ticket ticket) { return Settings::get(keyOf(ticket)); }

// The ticket is checked first: without one, a full farm is not reported.
int HuntTickets::challengeCode(HuntMap::Ticket ticket, int pigsRaised) {
  if (count(ticket) <= 0) return kCodeNoTicket;
  return PigletShop::roomCode(pigsRaised, Util::getItemAllData());
}

void HuntTickets::spend(HuntMap::Ticket ticket) {
  Settings::set(SettingsKeys::use_chiket, static_cast<int>(ticket));
  Settings::set(keyOf(ticket), count(ticket) - 1);
  eng::SettingsStore::shared().flush();
}

// Only the count is restored; "use_chiket" keeps the value spend() wrote.
void HuntTickets::giveBack(HuntMap::Ticket ticket) {
  Settings::set(keyOf(ticket), count(ticket) + 1);
  eng::SettingsStore::shared().flush();
}
