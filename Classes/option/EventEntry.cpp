/*
 * Builds the entry request, turns its answer into a popup code and records an accepted entry; the
 * caller runs store only after popupFor has given 0.
 */
#include "option/EventEntry.h"

#include "option/OptionErrors.h"
#include "store/SettingsKeys.h"

FormBody EventEntry::body(int ownerNo, EventCourses::Course course) {
  FormBody body;
  body.addOwner("ownerNo", ownerNo).add("eventRank", EventCourses::number(course));
  return body;
}

int EventEntry::popupFor(const ServerAnswer& answer) {
  // Request failures are sorted out first, so the text is compared only for a usable answer.
  if (const int failed = OptionErrors::codeFor(answer); failed != 0) return failed;
  return answer.text() == kAccepted ? 0 : OptionErrors::kEntryRefused;
}

void EventEntry::store(EventCourses::Course course) {
  Settings::set(SettingsKeys::isEntry, true);
  Settings::set(SettingsKeys::eventRank, EventCourses::number(course));
  eng::SettingsStore::shared().flush();
}
