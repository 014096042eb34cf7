// How names and formats the game asks for are checked against the provided names.
#include "NameCheck.h"

#include <gtest/gtest.h>

namespace hogtest {
namespace {

// Several families lie close together: rank_1 beside rank2_1, and menubar01_1 beside menubar10_1.
// A pattern that is too loose would mix them.
const std::set<std::string> kProvided = {
    "pig001_1.png",   "pig001_2.png",    "pig002_1.png",         "pig002_2.png",    "fukidashi1.png",
    "fukidashi2.png", "menubar10_1.png", "menubar11_1.png",      "menubar01_1.png", "rank_1.png",
    "rank_2.png",     "rank2_1.png",     "popup_button_ok_.png", "click2.mp3",
};

// An empty list of problems means the name is satisfied.
struct Case {
    const char* name;
    std::vector<std::string> problems;
};

class NameCheckCase : public ::testing::TestWithParam<Case> {};

TEST_P(NameCheckCase, ReportsExactlyTheMissingNames) {
    EXPECT_EQ(checkName(GetParam().name, kProvided), GetParam().problems);
}

// If rank_2.png counted as a member of rank%d_%d.png, its 2 would join the second placeholder's
// values and rank2_2.png would be demanded, which is not provided. The case "_.png" is met by
// popup_button_ok_.png.
INSTANTIATE_TEST_SUITE_P(Table, NameCheckCase,
                         ::testing::Values(Case{"click2.mp3", {}}, Case{"coin.mp3", {"\"coin.mp3\" is missing"}},
                                           Case{"pig%03d_%d.png", {}}, Case{"pig%03d_1.png", {}},
                                           // a width-less %d takes no leading zero: menubar01_1 is not a member
                                           Case{"menubar%d_1.png", {}}, Case{"fukidashi%d.png", {}},
                                           Case{"ticket%d.png", {"no name matches the format \"ticket%d.png\""}},
                                           // rank_%d.png and rank%d_%d.png are separate families
                                           Case{"rank%d_%d.png", {}}, Case{"_.png", {}}, Case{".png", {}},
                                           Case{"_3.png", {"no name ends with \"_3.png\""}}, Case{"%s_.png", {}}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // index stands in for names with dots and percent signs.
                             return "Case" + std::to_string(info.index);
                         });

// The four names give the values 001, 002 and 1, 2, 3, so six names are looked up and two are
// missing. Sets are sorted, which fixes the order of the reported problems.
TEST(NameCheck, AFamilyWithAHoleReportsEveryMissingMember) {
    const std::set<std::string> provided = {"pig001_1.png", "pig001_2.png", "pig001_3.png", "pig002_1.png"};
    EXPECT_EQ(checkName("pig%03d_%d.png", provided),
              (std::vector<std::string>{"\"pig002_2.png\" of the family \"pig%03d_%d.png\" is missing",
                                        "\"pig002_3.png\" of the family \"pig%03d_%d.png\" is missing"}));
}

TEST(NameCheck, RegexCharactersInNamesAreLiteral) {
    // Unescaped, the plus would mean "one or more a" and the name would not match itself.
    EXPECT_EQ(checkName("a+b%d.png", {"a+b1.png"}), std::vector<std::string>{});
    // An unescaped dot would accept the X.
    EXPECT_FALSE(checkName("a.b%d.png", {"aXb1.png"}).empty());
}

} // namespace
} // namespace hogtest
