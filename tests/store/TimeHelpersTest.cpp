#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <string>

#include "StoreFixture.h"
#include "engine/base/DeviceClock.h"
#include "store/Util.h"

namespace {

std::time_t utc(int year, int month, int day, int hour, int minute, int second) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  return timegm(&parts);
}

// Central European time: one hour ahead of UTC in winter, two in summer; the
// clocks jump from 02:00 to 03:00 on the last Sunday of March.
class TimeHelpers : public StoreFixture {
 protected:
  void SetUp() override {
    StoreFixture::SetUp();
    const char* zone = getenv("TZ");
    savedZone_ = zone ? zone : "";
    hadZone_ = zone != nullptr;
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
  }
  void TearDown() override {
    if (hadZone_)
      setenv("TZ", savedZone_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
    eng::DeviceClock::useRealTime();
    StoreFixture::TearDown();
  }
  static void setNow(std::time_t when) { eng::DeviceClock::useVirtualTime(static_cast<double>(when)); }

  std::string savedZone_;
  bool hadZone_ = false;
};

TEST_F(TimeHelpers, NowTextsAreZeroPaddedLocalAndUtc) {
  setNow(utc(2026, 1, 5, 3, 4, 5));
  EXPECT_EQ(Util::nowGmtDateStr(), "2026-01-05 03:04:05");
  EXPECT_EQ(Util::nowDateStr(), "2026-01-05 04:04:05");
  setNow(utc(2026, 7, 1, 23, 0, 9));  // summer time, local date already the next day
  EXPECT_EQ(Util::nowGmtDateStr(), "2026-07-01 23:00:09");
  EXPECT_EQ(Util::nowDateStr(), "2026-07-02 01:00:09");
}

TEST_F(TimeHelpers, FractionsOfTheDeviceClockAreDropped) {
  eng::DeviceClock::useVirtualTime(static_cast<double>(utc(2026, 1, 5, 3, 4, 5)) + 0.9);
  EXPECT_EQ(Util::nowGmtDateStr(), "2026-01-05 03:04:05");
  EXPECT_EQ(Util::pastTimeCheck(Util::nowDateStr()), 0.0);
}

TEST_F(TimeHelpers, PastTimeCheckIsPositiveForThePast) {
  setNow(utc(2026, 5, 10, 12, 0, 0));
  EXPECT_EQ(Util::pastTimeCheck(Util::beforeDateStr(1)), 3600.0);
  EXPECT_EQ(Util::pastTimeCheck(Util::beforeDateStr(-1)), -3600.0);
  EXPECT_EQ(Util::pastTimeCheck("2026-05-10 13:59:59"), 1.0);  // local 14:00:00 now
}

TEST_F(TimeHelpers, BeforeDateStrWithNegativeHoursGivesALaterTime) {
  setNow(utc(2026, 5, 10, 12, 0, 0));
  EXPECT_EQ(Util::beforeDateStr(-2), "2026-05-10 16:00:00");
  EXPECT_EQ(Util::beforeDateStr(0), Util::nowDateStr());
  EXPECT_EQ(Util::beforeDateStr(24), "2026-05-09 14:00:00");
}

TEST_F(TimeHelpers, ElapsedLocalTimeCountsRealSecondsAcrossTheClockChange) {
  setNow(utc(2026, 3, 29, 2, 0, 0));  // 04:00 summer time; 01:00 winter time was 3 h ago
  EXPECT_EQ(Util::nowDateStr(), "2026-03-29 04:00:00");
  EXPECT_EQ(Util::beforeDateStr(3), "2026-03-29 00:00:00");
  EXPECT_EQ(Util::pastTimeCheck("2026-03-29 00:00:00"), 3.0 * 3600);
}

TEST_F(TimeHelpers, GmtElapsedIsTheWallClockDifferenceAndIsLogged) {
  setNow(utc(2026, 3, 29, 2, 30, 0));
  EXPECT_EQ(Util::pastGmtTimeCheck("2026-03-29 01:30:00"), 3600.0);
  EXPECT_NE(logText().find("2026-03-29 01:30:00 2026-03-29 02:30:00"), std::string::npos);
  EXPECT_EQ(Util::pastGmtTimeCheck("2026-03-29 02:31:00"), -60.0);
}

TEST_F(TimeHelpers, BeforeGmtDateStrTruncatesTowardZero) {
  setNow(utc(2026, 1, 1, 0, 0, 10));
  EXPECT_EQ(Util::beforeGmtDateStr(9.7), "2026-01-01 00:00:00");
  EXPECT_EQ(Util::beforeGmtDateStr(-1.5), "2026-01-01 00:00:11");
  EXPECT_EQ(Util::beforeGmtDateStr(3600), "2025-12-31 23:00:10");
}

TEST_F(TimeHelpers, AdjustCheckMovesADeviceAgeOntoTheServerClock) {
  // The device runs 100 s ahead of the server; a pig arrived 1000 s ago by the
  // device clock, so by the server's answer it is 900 s old.
  const std::time_t now = utc(2026, 3, 29, 1, 59, 0);
  setNow(now);
  const std::string arrival = Util::formatDate(now - 1000, false);
  const double deviceAge = Util::pastTimeCheck(arrival);
  ASSERT_EQ(deviceAge, 1000.0);
  const std::string serverAnswer = Util::formatDate(now - 100, true);
  EXPECT_EQ(Util::pastGmtTimeAdjustCheck(serverAnswer, deviceAge), 900.0);
}

TEST_F(TimeHelpers, ReadsTextsBackToTheSameSecond) {
  // (The hour the clocks go back happens twice; which reading wins is the zone's business.)
  for (const std::time_t when :
       {utc(2026, 2, 28, 23, 59, 59), utc(2026, 10, 25, 2, 30, 0), utc(2028, 2, 29, 12, 0, 0)}) {
    EXPECT_EQ(Util::parseLocalDate(Util::formatDate(when, false)), when) << Util::formatDate(when, false);
  }
}

}  // namespace
