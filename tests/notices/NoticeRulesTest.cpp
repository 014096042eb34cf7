// The rules behind the farm's notices and bonuses, on a fresh settings store.
#include <gtest/gtest.h>

#include "FarmFixture.h"
#include "engine/storage/SettingsStore.h"
#include "farm/EventNotice.h"
#include "farm/LoginBonus.h"
#include "farm/NewsBonus.h"
#include "farm/NewsPages.h"
#include "farm/NoticeLink.h"
#include "farm/OwabiGift.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

// The rules that read or write stored settings are tested on this fixture.
class NoticeRules : public FarmFixture {
 protected:
  // Stores the balance through TamperCheck, so that the later verify() calls start from a total
  // stored the regular way. A failed ASSERT here ends only this helper; the calling test goes on.
  static void havePoints(int points) { ASSERT_TRUE(TamperCheck::forThisDevice().storePoints(points)); }
};

// --- Login bonus ---------------------------------------------------------------------

struct LoginCase {
  // The day and the language go in; the remaining fields are what the bonus must say for them.
  int day;
  bool japanese;
  bool special;
  bool beginner;
  const char* dayLine;
  const char* nextLine;
};

class LoginBonusDays : public ::testing::TestWithParam<LoginCase> {};

// The ribbon and the ticket picture follow from `special`, and the points text from `beginner`, so
// the table does not repeat them.
TEST_P(LoginBonusDays, TicketPointsAndNextSpecialLine) {
  const LoginCase& c = GetParam();
  const LoginBonus::Content bonus = LoginBonus::of(c.day, c.japanese);
  EXPECT_EQ(bonus.special, c.special);
  EXPECT_EQ(bonus.beginner, c.beginner);
  EXPECT_EQ(bonus.ribbon, c.special ? "bonusribbon02.png" : "bonusribbon01.png");
  EXPECT_EQ(bonus.ticketPicture, c.special ? "ticket2.png" : "ticket1.png");
  EXPECT_EQ(bonus.dayLine, c.dayLine);
  EXPECT_EQ(bonus.nextLine, c.nextLine);
  EXPECT_EQ(bonus.pointsText, c.beginner ? "+ 500pt" : "");
}

// The days sit on the edges of the rules. Day 10 is still a beginner's day with no line about the
// next special; day 11 is not, and counts down to day 30 (30 - 11 = 19). Day 30 is special itself
// and names day 60, and day 31 counts down to that (60 - 31 = 29).
INSTANTIATE_TEST_SUITE_P(
    Days, LoginBonusDays,
    ::testing::Values(LoginCase{5, true, false, true, "ログイン5日目", ""},
                      LoginCase{10, false, false, true, "day 10", ""},
                      LoginCase{11, true, false, false, "ログイン11日目", "あと19日ログインで\nスペシャルボーナス！"},
                      LoginCase{30, true, true, false, "ログイン30日目", "次回のスペシャルは\n60日目にもらえるよ！"},
                      LoginCase{30, false, true, false, "day 30", "Your next special bonus\nwill be on day 60!"},
                      LoginCase{31, true, false, false, "ログイン31日目", "あと29日ログインで\nスペシャルボーナス！"},
                      LoginCase{31, false, false, false, "day 31",
                                "Login for another 29 days\nfor your special bonus!"}));

// The argument is the hour: 3 is the last one that waits and 4 the first that does not.
TEST(LoginBonusHour, WaitsUntilFour) {
  EXPECT_TRUE(LoginBonus::waitsAt(3));
  EXPECT_FALSE(LoginBonus::waitsAt(4));
}

// Day 5 pays 500 points on top of 1000 and one ordinary ticket. The cleared login_bool is what
// marks the day as paid, and login_count takes the day from the content passed in.
TEST_F(NoticeRules, LoginBonusPaysTheDayOnce) {
  havePoints(1000);
  Settings::set(SettingsKeys::login_bool, true);
  EXPECT_EQ(LoginBonus::grant(LoginBonus::of(5, false)), 1500);
  EXPECT_EQ(Settings::get(SettingsKeys::nomal_chiket), 1);
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 0);
  EXPECT_EQ(Settings::get(SettingsKeys::login_count), 5);
  EXPECT_FALSE(Settings::get(SettingsKeys::login_bool));
  // The new balance must pass verification as well as equal the total that grant returned.
  EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 1500);
}

// grant returns the balance even when it adds no points, so a special day gives back the 1000 that
// was there.
TEST_F(NoticeRules, SpecialDayGivesARareTicketAndNoPoints) {
  havePoints(1000);
  EXPECT_EQ(LoginBonus::grant(LoginBonus::of(30, false)), 1000);
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 1);
  EXPECT_EQ(Settings::get(SettingsKeys::nomal_chiket), 0);
}

// --- Newspaper pages -----------------------------------------------------------------

std::string luckyList(int entries) {
  // Each entry has five fields, each closed by a comma, the last one too: two fillers, the owner's
  // number, the pig's number and the owner's name. Entry 11 reads "x,y,111,11000,owner11,".
  std::string list;
  for (int i = 1; i <= entries; ++i)
    list += "x,y," + std::to_string(100 + i) + "," + std::to_string(i * 1000) + ",owner" + std::to_string(i) + ",";
  return list;
}

// The count is 2 plus the lucky numbers divided by ten, rounded up: 11 of them need 2 + 2 = 4
// pages, and 90 need 2 + 9 = 11.
TEST(NewsPagesCount, TwoFixedPagesAndTenLuckyNumbersAPage) {
  for (const auto& [getters, pages] : {std::pair{0, 2}, {1, 3}, {10, 3}, {11, 4}, {90, 11}})
    EXPECT_EQ(NewsPages::pageCount(getters), pages) << getters << " lucky numbers";
}

// Page 3 takes entries 1 to 10, so page 4 begins at entry 11. The player is owner 111, which
// luckyList gives to that entry, hence `mine`.
TEST(NewsPagesLucky, TheFourthPageOfElevenListsTheEleventhOnly) {
  const auto getters = NewsPages::getters(luckyList(11), 11);
  const auto lines = NewsPages::luckyLines(getters, 4, 111, true);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].text, "【11000頭目】owner11");
  EXPECT_TRUE(lines[0].mine);
  EXPECT_EQ(NewsPages::luckyLines(getters, 3, 0, false).size(), 10u);
  EXPECT_EQ(NewsPages::luckyLines(getters, 3, 0, false)[0].text, "【1000】owner1");
}

// A ranking entry also has five fields, so the 11 fields here hold two whole entries. The smaller
// of the claimed count and the whole entries decides how many are read.
TEST(NewsPagesLists, ACountBeyondTheListReadsOnlyWhatIsThere) {
  // Two whole entries and a cut third; the count claims five.
  const auto rankers = NewsPages::rankers("900,a,7,1,Ann,800,b,42,2,Bo,700,c", 5);
  ASSERT_EQ(rankers.size(), 2u);
  // Read from "800,b,42,2,Bo": value, a skipped field, owner, number, name.
  EXPECT_EQ(rankers[1].value, 800);
  EXPECT_EQ(rankers[1].owner, 42);
  EXPECT_EQ(rankers[1].number, 2);
  EXPECT_EQ(rankers[1].name, "Bo");
  EXPECT_TRUE(NewsPages::getters("", 3).empty());
  // A negative count gives an empty list even though two entries are there to read.
  EXPECT_TRUE(NewsPages::getters(luckyList(2), -1).empty());
}

// Owner 42 appears twice, second and third; the player's number comes from the first of these, 2.
// An owner who is not in the list gets 0.
TEST(NewsPagesTopThree, ThePlayersFirstEntryIsRedAndGivesTheRank) {
  const auto rankers = NewsPages::rankers("900,a,7,1,Ann,800,b,42,2,Bo,700,c,42,3,Bo", 3);
  const auto en = NewsPages::rankLines(rankers, 42, false);
  ASSERT_EQ(en.size(), 3u);
  EXPECT_EQ(en[0].text, "【1st】900pt  Ann");
  EXPECT_FALSE(en[0].mine);
  EXPECT_EQ(en[2].text, "【3rd】700pt  Bo");
  EXPECT_TRUE(en[1].mine);
  EXPECT_EQ(NewsPages::rankLines(rankers, 42, true)[1].text, "【2位】800pt  Bo");
  EXPECT_EQ(NewsPages::playersNumber(rankers, 42), 2);
  EXPECT_EQ(NewsPages::playersNumber(rankers, 5), 0);
}

// A negative number brings its own minus, so only zero and above get a plus added; no change at
// all still shows as "+0".
TEST(NewsPagesStats, TheChangeShowsItsSignOnce) {
  const struct {
    int change;
    bool japanese;
    const char* line;
  } cases[] = {
      {-3, true, "前日比：-3頭"},
      {3, true, "前日比：+3頭"},
      {0, true, "前日比：+0頭"},
      {-1200, false, "Compared to Prev.：-1200"},
  };
  for (const auto& c : cases) {
    // The change is the second line of the statistics; at() fails the test by an exception if that
    // line is missing, instead of reading past the end.
    EXPECT_EQ(NewsPages::statsLines(10, c.change, 5, c.japanese).at(1), c.line) << c.change;
  }
}

// The arguments are the page, the step and the page count. Turning past either end stays on the
// same page and does not wrap round: page 3 of 3 stays 3.
TEST(NewsPagesTurning, StaysWithinThePaper) {
  EXPECT_EQ(NewsPages::turned(1, -1, 3), 1);
  EXPECT_EQ(NewsPages::turned(1, 1, 3), 2);
  EXPECT_EQ(NewsPages::turned(3, 1, 3), 3);
  EXPECT_EQ(NewsPages::turned(3, -1, 3), 2);
}

TEST_F(NoticeRules, DatesOfThePaper) {
  const std::time_t now = Util::parseLocalDate("2026-06-10 08:00:00");  // a Wednesday
  EXPECT_EQ(NewsPages::dateLine(now, true), "2026年06月10日(水)");
  EXPECT_EQ(NewsPages::dateLine(now, false), "10, Jun 2026 (Wed)");
  // The survey is dated the day before the paper, so the 10th gives the 9th.
  EXPECT_EQ(NewsPages::surveyLine(now, true), "(6月9日調べ)");
  EXPECT_EQ(NewsPages::surveyLine(now, false), "(as of 9th Jun)");
  // Lucky number pages are numbered from 1 after the two fixed pages: page 3 is ① and page 11 is
  // ⑨.
  EXPECT_EQ(NewsPages::title(3, true), "キリ番発表①");
  EXPECT_EQ(NewsPages::title(11, false), "Lucky No. Release ⑨");
}

// --- Newspaper bonus -----------------------------------------------------------------

TEST(NewsBonusTickets, ByRankAndLuckyNumber) {
  // The fields stand with the lucky number first, while tickets() takes the rank first; 0 in
  // either means none.
  struct Case {
    int getter, ranker, tickets;
  };
  // Ranks 1 and 2 alone pay 3 and 2 tickets, and ranks 3 and 7 pay 1. A lucky number adds one to
  // ranks 1 to 3, but with rank 7 the total stays 1. A lucky number without a rank pays 1.
  for (const Case c : {Case{0, 1, 3},
                       {0, 2, 2},
                       {0, 3, 1},
                       {0, 7, 1},
                       {5000, 1, 4},
                       {5000, 2, 3},
                       {5000, 3, 2},
                       {5000, 7, 1},
                       {5000, 0, 1},
                       {0, 0, 0}})
    EXPECT_EQ(NewsBonus::tickets(c.ranker, c.getter), c.tickets) << "ranker " << c.ranker << " getter " << c.getter;
}

// Each prize has its own line and a missing one leaves none. Rank 3 and a lucky number make 1 + 1
// = 2 tickets; the lucky number alone makes 1.
TEST(NewsBonusLines, RankAndLuckyLines) {
  const NewsBonus::Content ja = NewsBonus::of(3, 5000, true);
  EXPECT_EQ(ja.lines, (std::vector<std::string>{"高額豚出荷 第3位!!", "キリ番5000頭目"}));
  EXPECT_EQ(ja.total, "合計2枚GET");
  const NewsBonus::Content en = NewsBonus::of(0, 300, false);
  EXPECT_EQ(en.lines, (std::vector<std::string>{"Lucky Number 300!!"}));
  EXPECT_EQ(en.total, "Received 1 in total");
}

// Rank 1 with a lucky number is worth 4 tickets, added to the 2 already held: 6.
TEST_F(NoticeRules, NewsBonusAddsRareTicketsAndMarksThePaper) {
  Settings::set(SettingsKeys::rare_chiket, 2);
  NewsBonus::grant(NewsBonus::of(1, 10, false));
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 6);
  EXPECT_TRUE(Settings::get(SettingsKeys::isPaperBonusGet));
}

// --- Operator gift -------------------------------------------------------------------

struct GiftCase {
  const char* id;
  bool japanese;
  const char* middle;  // "" with no grant lines
  // Totals after the grant, not amounts given: `points` includes the 1000 the test starts with.
  int rare, nomal, points;
};

// The fixture already derives from a gtest test class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second test base.
class OwabiGifts : public NoticeRules, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(OwabiGifts, GrantAndLines) {
  const GiftCase& c = GetParam();
  havePoints(1000);
  // The slash in the comment text is the line break: it splits into two lines and is itself
  // dropped.
  const OwabiGift::Content gift = OwabiGift::of(c.id, 300, "Sorry/for the wait", c.japanese);
  EXPECT_EQ(gift.comment, (std::vector<std::string>{"Sorry", "for the wait"}));
  if (*c.middle == '\0') {
    EXPECT_TRUE(gift.grant.empty());
  } else {
    // The amount stands in the second of the four grant lines.
    ASSERT_EQ(gift.grant.size(), 4u);
    EXPECT_EQ(gift.grant[1], c.middle);
  }
  EXPECT_EQ(OwabiGift::grant(gift), c.points);
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), c.rare);
  EXPECT_EQ(Settings::get(SettingsKeys::nomal_chiket), c.nomal);
  EXPECT_EQ(TamperCheck::forThisDevice().verify(), TamperCheck::Result::Intact);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), c.points);
  // The gift is marked as received for every kind in the table, those that give nothing included.
  EXPECT_TRUE(Settings::get(SettingsKeys::isOwabiGet));
}

// Each known kind changes one total by 300. "contact" has no grant lines and gives nothing; an
// unknown kind still shows its lines, with the bare number, and leaves all three totals alone.
INSTANTIATE_TEST_SUITE_P(Kinds, OwabiGifts,
                         ::testing::Values(GiftCase{"point", true, "ポイントが 300", 0, 0, 1300},
                                           GiftCase{"point", false, "300 Point", 0, 0, 1300},
                                           GiftCase{"rare", true, "レアハントチケットが 300", 300, 0, 1000},
                                           GiftCase{"nomal", false, "300 Nomal Hunting Ticket", 0, 300, 1000},
                                           GiftCase{"contact", true, "", 0, 0, 1000},
                                           GiftCase{"bogus", true, "300", 0, 0, 1000}));

// --- Notice links and the event notice -----------------------------------------------

TEST(NoticeLinks, CommandByAddressAndThePrizeForm) {
  EXPECT_EQ(NoticeLink::command("http://example.test/a"), "notice_url");
  EXPECT_EQ(NoticeLink::command("app://offers"), "adcrops_url");
  // The trailing underscore is needed because `signed` is a keyword.
  const std::string signed_ = "pig/event/orderRegist_3.php?uuid=5f5e0d6&rank=17&until=1900000000&sig=09af";
  EXPECT_EQ(NoticeLink::prizeAddress("http://s.test/", signed_), "http://s.test/" + signed_);
  // No place, no address, or an answer that is not the form's path: nothing to open.
  for (const char* answer : {"0", "", "http://elsewhere.test/", "pig/event/orderRegist_3.php?uuid=5f5e0d6\"onload=x",
                             "pig/event/orderRegist_3.php?next=elsewhere.test%2F"}) {
    // The last two answers begin with the right path, so the path alone is not enough: one has a
    // quote and more text after its id, the other a field that the accepted form does not have.
    EXPECT_EQ(NoticeLink::prizeAddress("http://s.test/", answer), "") << answer;
  }
  // Even a well-formed answer gives nothing to open when the server address is empty.
  EXPECT_EQ(NoticeLink::prizeAddress("", signed_), "");
}

TEST(EventNotices, LinesAndPrizeByResult) {
  using Prize = EventNotice::Prize;
  // The last value of an event is the player's place. Place 100 gets an address, while 101 gets
  // the lucky ticket, and only if the flag before it is set.
  struct Case {
    EventNotice::Event event;
    const char* third;  // "" when only two lines
    Prize prize;
  };
  for (const Case& c :
       {Case{{true, 0, false, false, 0}, "イベントランキング開催中!!", Prize::None},
        Case{{true, 2, false, false, 0}, "イベントの最終結果が確定!!", Prize::None},
        Case{{true, 2, true, false, 100}, "", Prize::Address}, Case{{true, 2, true, true, 101}, "", Prize::LuckyTicket},
        Case{{true, 2, true, false, 101}, "", Prize::None}}) {
    const EventNotice::Content notice = EventNotice::of(c.event);
    EXPECT_EQ(notice.prize, c.prize) << c.event.rankingNo;
    // The first two rows, where the third value is false, have six lines and are told apart by the
    // third one; the others have just two.
    if (*c.third == '\0') {
      EXPECT_EQ(notice.lines.size(), 2u);
    } else {
      ASSERT_EQ(notice.lines.size(), 6u);
      EXPECT_EQ(notice.lines[2], c.third);
    }
  }
  EXPECT_EQ(EventNotice::of({true, 2, true, false, 7}).prizeLine, "7位に入賞しました!!\nおめでとうございます!!!!");
  // With the event on, the second value decides: 1 hides the button and 2 shows it. An event that
  // is off hides it.
  EXPECT_FALSE(EventNotice::buttonShown({true, 1, false, false, 0}));
  EXPECT_TRUE(EventNotice::buttonShown({true, 2, false, false, 0}));
  EXPECT_FALSE(EventNotice::buttonShown({false, 0, false, false, 0}));
}

// After the grant, the event read back from the settings must offer no prize, so showing the
// notice again has no ticket to give.
TEST_F(NoticeRules, TheLuckyEventTicketIsGivenOnce) {
  Settings::set(SettingsKeys::isRanker2, true);
  EventNotice::grantLuckyTicket();
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 1);
  EXPECT_EQ(EventNotice::of(EventNotice::stored()).prize, EventNotice::Prize::None);
}

}  // namespace
