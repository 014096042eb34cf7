/*
 * Checks the ticket rules and the map's texts by calling them directly, with no stage or script.
 * Counts and item rows are seeded through the fixture's data_, the HuntTickets function under test
 * runs, and the result is read back through Settings. The HuntMap checks at the end need no store
 * at all.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CenterFixture.h"
#include "center/HuntMap.h"
#include "center/HuntTickets.h"
#include "store/SettingsKeys.h"

namespace {

using Ticket = HuntMap::Ticket;

class HuntTicketsTest : public CenterFixture {};

// Reading the counts for the map also repairs them: -1 comes back as 0 and is saved as 0, while
// the valid 3 stays as it was.
TEST_F(HuntTicketsTest, ANegativeCountIsStoredBackAsNought) {
  data_->setInt("nomal_chiket", -1);
  data_->setInt("rare_chiket", 3);
  const HuntTickets::Counts counts = HuntTickets::readForMap();
  EXPECT_EQ(counts.normal, 0);
  EXPECT_EQ(counts.rare, 3);
  EXPECT_EQ(Settings::get(SettingsKeys::nomal_chiket), 0);
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 3);
}

// Code 0 lets the hunt go on. Code 2 means no ticket of the chosen kind, 4 to 6 a full farm with
// none, one or two expansions, and 8 a cleaning pig in the last place.
struct ChallengeCase {
  const char* what;
  int normal;
  int rare;
  Ticket ticket;
  int pigs;
  std::vector<std::pair<int, int>> items;  // item, isUse
  int code;
};

// WithParamInterface adds the parameter alone, because CenterFixture already brings the test base
// class that TestWithParam would add a second time.
class ChallengeCodeTest : public CenterFixture, public testing::WithParamInterface<ChallengeCase> {};

// The ticket first, then room on the farm exactly as for a piglet.
TEST_P(ChallengeCodeTest, TicketThenRoom) {
  const ChallengeCase& c = GetParam();
  data_->setInt("nomal_chiket", c.normal);
  data_->setInt("rare_chiket", c.rare);
  for (const auto& [item, isUse] : c.items) data_->item(item, isUse);
  EXPECT_EQ(HuntTickets::challengeCode(c.ticket, c.pigs), c.code);
}

// A farm has three places plus one per expansion owned, so four pigs fill it with item 8 and five
// with items 8 and 9, even when 9 is stored. An installed cleaning pig takes a place too: two pigs
// and the cleaner make three, hence code 8. With no ticket and a full farm the answer is 2, since
// the ticket is checked first.
INSTANTIATE_TEST_SUITE_P(
    Checks, ChallengeCodeTest,
    testing::Values(ChallengeCase{"no_normal_ticket", 0, 2, Ticket::Normal, 0, {}, 2},
                    ChallengeCase{"rare_ticket_goes_on", 0, 2, Ticket::Rare, 0, {}, 0},
                    ChallengeCase{"no_ticket_before_a_full_farm", 0, 0, Ticket::Rare, 3, {}, 2},
                    ChallengeCase{"three_pigs", 1, 0, Ticket::Normal, 3, {}, 4},
                    ChallengeCase{"four_pigs_one_expansion", 1, 0, Ticket::Normal, 4, {{8, 1}}, 5},
                    ChallengeCase{"five_pigs_both", 1, 0, Ticket::Normal, 5, {{8, 1}, {9, 0}}, 6},
                    ChallengeCase{"cleaning_pig_holds_the_last_place", 1, 0, Ticket::Normal, 2, {{2, 1}}, 8},
                    ChallengeCase{"stored_cleaning_pig_holds_nothing", 1, 0, Ticket::Normal, 2, {{2, 0}}, 0}),
    [](const testing::TestParamInfo<ChallengeCase>& info) { return std::string(info.param.what); });

// Spending writes the ticket kind to use_chiket as well as lowering the count. Giving back undoes
// the count, so rare goes 2, 1, 2.
TEST_F(HuntTicketsTest, SpendingStoresTheTicketForTheHuntAndOneFewer) {
  data_->setInt("nomal_chiket", 0);
  data_->setInt("rare_chiket", 2);
  HuntTickets::spend(Ticket::Rare);
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 1);
  EXPECT_EQ(Settings::get(SettingsKeys::use_chiket), 2);
  EXPECT_EQ(Settings::get(SettingsKeys::nomal_chiket), 0);
  HuntTickets::giveBack(Ticket::Rare);
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 2);
}

TEST(HuntMapTest, GroundsAndTheirLines) {
  EXPECT_EQ(HuntMap::titleLine(1, false), "Area：Forest");
  EXPECT_EQ(HuntMap::titleLine(4, true), "狩場：練習場");
  // Areas run from 1 to kAreas; just outside, the lookup returns null, so callers must check
  // before using the pointer.
  EXPECT_EQ(HuntMap::area(0), nullptr);
  EXPECT_EQ(HuntMap::area(5), nullptr);
  for (int area = 1; area <= HuntMap::kAreas; ++area) EXPECT_EQ(HuntMap::area(area)->linesJa.size(), 4u);
  EXPECT_EQ(HuntMap::footer(3, false), "▼1 Ticket for 1 Challenge▼");
  EXPECT_EQ(HuntMap::footer(4, true), "▼ハント練習を行います▼");
}

}  // namespace
