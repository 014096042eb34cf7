/*
 * Pins down how the text helpers in Util treat awkward input: counting UTF-8 characters, splitting
 * on a delimiter, removing carriage returns and reading a leading number. Three of the four are
 * table-driven: a case struct holds input and expected result, a parameterised fixture hands out
 * one case per run, and a single assertion compares the two. A new edge case therefore needs only
 * a new table row. No case touches a file, a database or the clock.
 */
#include <gtest/gtest.h>

#include <climits>

#include "store/Util.h"

namespace {

// The label becomes part of the test name, so gtest needs it to be unique within its table and
// made of letters, digits and underscores only.
struct Utf8Case {
  const char* label;
  std::string text;
  int characters;
};

class Utf8Count : public ::testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Count, CountsByLeadBytes) { EXPECT_EQ(Util::strlen_utf8(GetParam().text), GetParam().characters); }

const std::string kBom = "\xEF\xBB\xBF";

// A mark counts as nothing at the start but as one character later on, so "a" plus the mark gives
// 2. A sequence cut off by the end of the text still counts once: "ab" plus a lone F0 gives 3.
// Continuation bytes without a lead count one each.
INSTANTIATE_TEST_SUITE_P(
    Texts, Utf8Count,
    ::testing::Values(Utf8Case{"empty", "", 0}, Utf8Case{"ascii", "Hogmire 2", 9}, Utf8Case{"japanese", "ゲーム", 3},
                      Utf8Case{"bom_then_japanese", kBom + "ゲーム", 3}, Utf8Case{"bom_alone", kBom, 0},
                      // Two bytes only: too short to be a mark, so each byte is counted.
                      Utf8Case{"two_bom_bytes", "\xEF\xBB", 1}, Utf8Case{"mixed", "ぶたA豚", 4},
                      Utf8Case{"four_byte", "\xF0\x9F\x90\x96!", 2}, Utf8Case{"truncated_three_byte", "a\xE3\x81", 2},
                      Utf8Case{"truncated_at_lead", "ab\xF0", 3}, Utf8Case{"stray_continuation", "\x80\x80x", 3},
                      Utf8Case{"bom_not_at_start", "a" + kBom, 2}),
    [](const auto& info) { return std::string(info.param.label); });

struct SplitCase {
  const char* label;
  std::string text;
  char delimiter;
  std::vector<std::string> fields;
};

class SplitRule : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitRule, CutsAtEachDelimiter) {
  EXPECT_EQ(Util::split(GetParam().text, GetParam().delimiter), GetParam().fields);
}

// An empty last field is dropped while empty fields before it stay, so "a,b," gives two fields and
// "a,," gives "a" and "". A carriage return is ordinary text, which is why "1,x,\r" has a third
// field.
INSTANTIATE_TEST_SUITE_P(Texts, SplitRule,
                         ::testing::Values(SplitCase{"empty_gives_none", "", ',', {}},
                                           SplitCase{"double_delimiter", "a,,b", ',', {"a", "", "b"}},
                                           SplitCase{"final_delimiter_adds_nothing", "a,b,", ',', {"a", "b"}},
                                           SplitCase{"leading_delimiter", ",a", ',', {"", "a"}},
                                           SplitCase{"only_delimiter", ",", ',', {""}},
                                           SplitCase{"two_final_delimiters", "a,,", ',', {"a", ""}},
                                           SplitCase{"no_trimming", " a , b\r", ',', {" a ", " b\r"}},
                                           SplitCase{"cr_field_after_final_comma", "1,x,\r", ',', {"1", "x", "\r"}},
                                           SplitCase{"blank_delimiter", "3 1 8", ' ', {"3", "1", "8"}},
                                           SplitCase{"no_delimiter", "abc", ',', {"abc"}}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(RemoveCR, RemovesEveryCarriageReturnAndKeepsLineFeeds) {
  EXPECT_EQ(Util::removeCR("line\r\n"), "line\n");
  EXPECT_EQ(Util::removeCR("\ra\r\rb\r"), "ab");
  EXPECT_EQ(Util::removeCR("ゲーム"), "ゲーム");
  EXPECT_EQ(Util::removeCR(""), "");
}

struct NumberCase {
  const char* label;
  std::string field;
  int value;
};

class LeadingNumber : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumber, ReadsLeadingDigits) { EXPECT_EQ(Util::leadingInt(GetParam().field), GetParam().value); }

// Both oversized texts have 20 digits and do not fit 64 bits either, so the result must be clamped
// to the int range, not cut down to its low bits.
INSTANTIATE_TEST_SUITE_P(Fields, LeadingNumber,
                         ::testing::Values(NumberCase{"plain", "120", 120}, NumberCase{"unit_suffix", "120pt", 120},
                                           NumberCase{"letters_only", "pt", 0}, NumberCase{"empty", "", 0},
                                           NumberCase{"leading_blanks", "  42", 42}, NumberCase{"negative", "-7", -7},
                                           NumberCase{"plus_sign", "+5x", 5}, NumberCase{"sign_only", "-", 0},
                                           NumberCase{"carriage_return", "24\r", 24},
                                           NumberCase{"header_text", "pNo", 0},
                                           NumberCase{"too_large", "99999999999999999999", INT_MAX},
                                           NumberCase{"too_small", "-99999999999999999999", INT_MIN}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
