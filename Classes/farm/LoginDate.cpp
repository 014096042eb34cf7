/*
 * Decides whether a date-time text falls on a later day than the stored login, and if so marks the
 * bonus as pending. apply does the storing and relies on compare, which looks only at the date
 * part.
 */
#include "farm/LoginDate.h"

#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"

namespace {
constexpr size_t kDateLength = 10;
}

// Digits are joined with dashes skipped, so year, month and day compare as one number. Empty text
// gives 0, which makes a dated login Later than an empty stored one.
long LoginDate::dateNumber(const std::string& text) {
  long number = 0;
  for (const char c : text.substr(0, kDateLength)) {
    if (c == '-') continue;
    if (c < '0' || c > '9') break;
    number = number * 10 + (c - '0');
  }
  return number;
}

LoginDate::Day LoginDate::compare(const std::string& now, const std::string& stored) {
  if (now.substr(0, kDateLength) == stored.substr(0, kDateLength)) return Day::Same;
  return dateNumber(now) > dateNumber(stored) ? Day::Later : Day::Earlier;
}

LoginDate::Day LoginDate::apply(const std::string& now) {
  const Day day = compare(now, Settings::get(SettingsKeys::login_time));
  // The stored time stays put when the clock goes back; otherwise moving it forward again would
  // raise the flag a second time.
  if (day == Day::Earlier) return day;
  if (day == Day::Later) Settings::set(SettingsKeys::login_bool, true);
  Settings::set(SettingsKeys::login_time, now);
  eng::SettingsStore::shared().flush();
  return day;
}
