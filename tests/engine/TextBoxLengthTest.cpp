/*
 * Checks that text cut to a maximum length keeps no part of a visible character. Each case sets a
 * limit and then a text on a new box and compares what is left. The limit counts code points, but
 * a joined emoji, flag or accented letter that crosses it is dropped whole, so the result can be
 * shorter than the limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/TextBox.h"

namespace {

const std::string kFamily = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // five code points, one emoji
const std::string kThumbDark = "\U0001F44D\U0001F3FF";                     // a thumb with its skin tone
const std::string kFlag = "\U0001F1EF\U0001F1F5";                          // two regional indicators

// With "ab" and the family emoji, 2 + 5 code points just fit a limit of 7; a limit of 4 would end
// on a joiner, so only "ab" stays.
struct CutCase {
  const char* what;
  std::string typed;
  int limit;
  std::string kept;
};

class TextBoxLength : public ::testing::TestWithParam<CutCase> {};

TEST_P(TextBoxLength, KeepsWholeCharactersWithinTheLimit) {
  const CutCase& c = GetParam();
  auto box = eng::TextBox::create({200, 30}, "");
  ASSERT_NE(box, nullptr);
  box->setMaxLength(c.limit);
  box->setText(c.typed);
  EXPECT_EQ(box->getText(), c.kept) << c.what;
}

// In the accent case four code points would leave a bare "e", so it goes too. The invalid byte
// 0xFF counts as one.
INSTANTIATE_TEST_SUITE_P(Cases, TextBoxLength,
                         ::testing::Values(CutCase{"kana", "ぶたのはなこ", 5, "ぶたのはな"},
                                           CutCase{"joined emoji that fits", "ab" + kFamily, 7, "ab" + kFamily},
                                           CutCase{"joined emoji cut after its joiner", "ab" + kFamily, 4, "ab"},
                                           CutCase{"joined emoji cut before its joiner", "ab" + kFamily, 3, "ab"},
                                           CutCase{"joined emoji after the cut", "abcd" + kFamily, 4, "abcd"},
                                           CutCase{"skin tone", "a" + kThumbDark + "b", 2, "a"},
                                           CutCase{"flag", "a" + kFlag, 2, "a"},
                                           CutCase{"accent", "cafe\u0301s", 4, "caf"},
                                           CutCase{"not UTF-8",
                                                   "ab\xFF"
                                                   "cd",
                                                   3, "ab\xFF"}),
                         [](const auto& info) {
                           // GoogleTest names can't hold spaces or hyphens: "not UTF-8" becomes
                           // "not_UTF_8".
                           std::string name = info.param.what;
                           for (char& ch : name)
                             if (ch == ' ' || ch == '-') ch = '_';
                           return name;
                         });

}  // namespace
