/*
 * Checks the login date rule against one fixed "now" and a table of stored times. Each case stores
 * a login time, applies the rule, then checks the returned day, the bonus flag and the stored
 * time.
 */
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "engine/storage/SettingsStore.h"
#include "farm/LoginDate.h"
#include "store/SettingsKeys.h"

namespace {

struct DateCase {
  const char* stored;
  LoginDate::Day day;
  bool bonus;
  bool moved;  // "login_time" becomes now
};

class LoginDateRule : public FarmFixture, public testing::WithParamInterface<DateCase> {};

// The calendar day decides, not the hours between: 23:40 to 00:10 is only half an hour but counts
// as a later day and sets the bonus. An earlier day leaves the stored time alone.
TEST_P(LoginDateRule, StoresNowOnTheSameOrALaterDayAndNothingOnAnEarlierOne) {
  const std::string now = "2026-06-10 00:10:00";
  Settings::set(SettingsKeys::login_time, std::string(GetParam().stored));
  EXPECT_EQ(LoginDate::apply(now), GetParam().day);
  EXPECT_EQ(Settings::get(SettingsKeys::login_bool), GetParam().bonus);
  EXPECT_EQ(Settings::get(SettingsKeys::login_time), GetParam().moved ? now : GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Days, LoginDateRule,
                         testing::Values(DateCase{"2026-06-10 00:01:00", LoginDate::Day::Same, false, true},
                                         DateCase{"2026-06-09 23:40:00", LoginDate::Day::Later, true, true},
                                         // Across a month and a year the dates still compare as numbers.
                                         DateCase{"2025-12-31 23:00:00", LoginDate::Day::Later, true, true},
                                         DateCase{"2026-06-11 09:00:00", LoginDate::Day::Earlier, false, false}));

}  // namespace
