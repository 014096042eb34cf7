/*
 * Checks readDateTime() in two groups, first which spellings of one and the same moment it
 * accepts, then which well-formed dates and times it refuses because they do not exist.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/base/DateTimeText.h"

namespace {

using eng::readDateTime;

struct ReadCase {
  std::string text;
  bool readable;
};

class DateTimeRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(DateTimeRead, OnlyTheFullFormWithTrailingWhiteSpace) {
  const auto parts = readDateTime(GetParam().text);
  // Stops here on a wrong verdict, so the fields are read only when there are some. Every readable
  // case spells the same moment, which is why the expected values below are fixed.
  ASSERT_EQ(parts.has_value(), GetParam().readable) << GetParam().text;
  if (!parts) return;
  EXPECT_EQ(parts->year, 2026);
  EXPECT_EQ(parts->month, 2);
  EXPECT_EQ(parts->day, 28);
  EXPECT_EQ(parts->hour, 23);
  EXPECT_EQ(parts->minute, 5);
  EXPECT_EQ(parts->second, 9);
}

// The length of 20 keeps the NUL after the 19 characters in the string, and a NUL does not count
// as trailing white space.
INSTANTIATE_TEST_SUITE_P(
    Texts, DateTimeRead,
    ::testing::Values(ReadCase{"2026-02-28 23:05:09", true}, ReadCase{"2026-02-28 23:05:09\r\n", true},
                      ReadCase{"2026-02-28 23:05:09 \t", true}, ReadCase{" 2026-02-28 23:05:09", false},
                      ReadCase{"2026-02-28 23:05:09x", false}, ReadCase{"2026-02-28 23:05:09 x", false},
                      ReadCase{"2026-02-28", false}, ReadCase{"2026-02-28 23:05", false},
                      ReadCase{"2026-2-28 23:05:09", false}, ReadCase{"2026-02-28T23:05:09", false},
                      ReadCase{"+026-02-28 23:05:09", false}, ReadCase{std::string("2026-02-28 23:05:09\0", 20), false},
                      ReadCase{"", false}));

// Leap years follow the full rule: 2100 divides by 100 but not by 400 and has no 29 February,
// while 2000 and 2028 have one.
TEST(DateTimeRange, DatesThatDoNotExistAreRefused) {
  for (const char* text : {"2026-02-29 00:00:00", "2026-13-01 00:00:00", "2026-00-10 00:00:00", "2026-04-31 00:00:00",
                           "2026-04-00 00:00:00", "2026-04-01 24:00:00", "2026-04-01 12:60:00", "2026-04-01 12:00:61",
                           "2100-02-29 00:00:00"}) {
    EXPECT_FALSE(readDateTime(text)) << text;
  }
  for (const char* text : {"2028-02-29 00:00:00", "2000-02-29 00:00:00", "2026-12-31 23:59:59"})
    EXPECT_TRUE(readDateTime(text)) << text;
}

}  // namespace
