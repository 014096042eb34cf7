/*
 * Drives the start-up chain one answer at a time, with no scene and no network. A test stores some
 * settings, hands StartupChain::receive a ready-made server answer, and compares the step that
 * comes back (next requests, popup code or hand-over) and the settings left behind. Because
 * receive reads and writes the shared settings store, the order of calls within a test matters: a
 * paper answered earlier changes what the next time check asks for. The fixture's stopped clock
 * decides both the clock comparison and the daily paper.
 */
#include <string>
#include <vector>

#include "StartupFixture.h"
#include "engine/base/DeviceClock.h"
#include "engine/storage/SettingsStore.h"
#include "server/StartupChain.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

using R = StartupRequest;

// A step is built by position: requests, popup code, hand-over flag. A fourth flag, which
// ChainFailure expects after a refused token, is left at its default by these helpers.
StartupStep sends(std::vector<R> requests) { return {std::move(requests), 0, false}; }
StartupStep popup(int code) { return {{}, code, false}; }
StartupStep handOver(std::vector<R> requests = {}) { return {std::move(requests), 0, true}; }

class StartupChainTest : public StartupFixture {
 protected:
  void SetUp() override {
    StartupFixture::SetUp();
    // The base SetUp has to run first because it opens the store in this test's own folder. 42 is
    // the owner the request bodies name and the one looked for in the result lists.
    Settings::set(SettingsKeys::ownerNo, 42);
  }
  // The server's UTC clock when the device's runs `ahead` seconds ahead of it.
  static std::string serverTime(double ahead) {
    // A positive `ahead` moves the server's text into the past. At the fixture's noon in Tokyo
    // (03:00 UTC), 1800 gives 02:30 UTC and -1800 gives 03:30 UTC. The cast drops fractions of a
    // second.
    return Util::formatDate(eng::DeviceClock::nowWhole() - static_cast<std::time_t>(ahead), true);
  }
  // Feeds a successful HTTP 200 answer to the chain. Settings change inside receive, so tests that
  // ignore the returned step still call this for what it stores.
  StartupStep answer(R request, const std::string& body) { return StartupChain::receive(request, ok(body)); }
};

// --- Requests --------------------------------------------------------------

struct BodyCase {
  R request;
  const char* path;
  // Not unique: timeCheck and adChange carry the same tag, so the path is what tells them apart.
  const char* tag;
  // The body as it reads once text() has put the token "tk" in.
  const char* body;
};

class StartupBodies : public StartupChainTest, public ::testing::WithParamInterface<BodyCase> {};

TEST_P(StartupBodies, PathTagAndBody) {
  // Stored before body() is called, because the body is filled from the settings: the rank ends up
  // in the two result requests and the name in owner_name.
  Settings::set(SettingsKeys::eventRank, 3);
  Settings::set(SettingsKeys::owner, "Hana");
  const BodyCase& c = GetParam();
  // STREQ compares the characters; a plain EXPECT_EQ on two const char* would compare addresses.
  EXPECT_STREQ(StartupChain::endpoint(c.request).path, c.path);
  EXPECT_STREQ(StartupChain::endpoint(c.request).tag, c.tag);
  EXPECT_EQ(StartupChain::body(c.request).text("tk"), c.body);
}

// owner_name is the odd one: its number goes under ownerNo and owner carries the name, while the
// other requests put the number 42 under owner. owabi_got is 0 because no gift number is stored.
INSTANTIATE_TEST_SUITE_P(
    All, StartupBodies,
    ::testing::Values(
        BodyCase{R::timeCheck, "pig/ntimer.php", "request adchange", "&owner=42&status=ok&token=tk"},
        BodyCase{R::owner_name, "pig/owner_name.php", "name change", "&ownerNo=42&owner=Hana&token=tk"},
        BodyCase{R::read_paper, "pig/news.php", "request paper", "&owner=42&status=ok&token=tk"},
        BodyCase{R::read_notice, "pig/notice_and_new.php", "request notice", "&owner=42&status=ok&token=tk"},
        BodyCase{R::read_owabi, "pig/owabi.php", "request owabi", "&owner=42&owabi_got=0&token=tk"},
        BodyCase{R::adChange, "pig/adChange.php", "request adchange", "&owner=42&token=tk"},
        BodyCase{R::getEventResult, "pig/event_result.php", "request eventResult", "&owner=42&eventRank=3&token=tk"},
        BodyCase{R::getEventResult2, "pig/event_result2.php", "request eventResult2",
                 "&owner=42&eventRank=3&token=tk"}));

TEST_F(StartupChainTest, BeginsWithTheServerClock) { EXPECT_EQ(StartupChain::begin(), sends({R::timeCheck})); }

// --- Server clock ------------------------------------------------------------

struct ClockCase {
  // Seconds; negative when the device runs behind the server.
  double deviceAhead;
  StartupStep expected;
};

class ClockCheck : public StartupChainTest, public ::testing::WithParamInterface<ClockCase> {};

// With the paper of the day already stored, an accepted clock leads straight to adChange, so a
// case shows just one thing: accepted, or popup 1.
TEST_P(ClockCheck, HalfAnHourEitherWayStopsWithPopup1) {
  Settings::set(SettingsKeys::readPaper_time, Util::nowDateStr());  // today's paper is in
  EXPECT_EQ(answer(R::timeCheck, serverTime(GetParam().deviceAhead)), GetParam().expected);
}

// The limit is exclusive: 1799 seconds ahead still passes, while 1800 stops the chain whether the
// device is ahead or behind.
INSTANTIATE_TEST_SUITE_P(Offsets, ClockCheck,
                         ::testing::Values(ClockCase{0, sends({R::adChange})}, ClockCase{29 * 60, sends({R::adChange})},
                                           ClockCase{-29 * 60, sends({R::adChange})},
                                           ClockCase{1799, sends({R::adChange})}, ClockCase{30 * 60, popup(1)},
                                           ClockCase{-30 * 60, popup(1)}, ClockCase{5 * 3600, popup(1)}));

// A name stored by the settings popup whose request never reached the server (a kill,
// a lost answer) goes first; the chain goes on whatever the answer, and a lost one is
// sent again at the next start.
TEST_F(StartupChainTest, AnUnsentOwnerNameIsSentBeforeTheRest) {
  Settings::set(SettingsKeys::readPaper_time, Util::nowDateStr());
  Settings::set(SettingsKeys::ownerNameUnsent, true);
  EXPECT_EQ(answer(R::timeCheck, serverTime(0)), sends({R::owner_name}));
  // A lost connection does not stop the chain here as it does for the time check (popup 2). The
  // flag stays set, which is what gets the name sent again.
  EXPECT_EQ(StartupChain::receive(R::owner_name, noConnection()), sends({R::adChange}));
  EXPECT_TRUE(Settings::get(SettingsKeys::ownerNameUnsent));
  // Maintenance is different from a lost connection: it stops the chain at this request too.
  EXPECT_EQ(StartupChain::receive(R::owner_name, maintenance()), popup(ServerAnswer::kMaintenancePopup));
  EXPECT_EQ(answer(R::owner_name, "1"), sends({R::adChange}));
  // Reopening reads the settings back from disk, so the next check fails if the cleared flag was
  // held in memory alone.
  eng::SettingsStore::shared().open(data_);  // what the disk holds
  EXPECT_FALSE(Settings::get(SettingsKeys::ownerNameUnsent));
  EXPECT_EQ(answer(R::timeCheck, serverTime(0)), sends({R::adChange}));
}

// At noon in Tokyo the UTC text says 03:00, and 12 - 3 gives the 9 expected in the log. The answer
// is kept in `now` because the log must contain that same text.
TEST_F(StartupChainTest, ClockAnswerIsLoggedWithTheHourDifference) {
  const std::string now = serverTime(0);
  answer(R::timeCheck, now);
  EXPECT_NE(logText().find(now), std::string::npos);
  // A UTC text read as local time in Tokyo lies nine hours in the past.
  EXPECT_NE(logText().find("gmt: 9"), std::string::npos);
}

// 98 is also the popup for an HTTP error, so the log line is what tells an unreadable clock text
// from a failed request. Neither text may pass for a wrong device clock, which would be popup 1.
TEST_F(StartupChainTest, UnreadableClockAnswerStopsWithAClearFailure) {
  EXPECT_EQ(answer(R::timeCheck, "ok"), popup(98));
  EXPECT_EQ(answer(R::timeCheck, ""), popup(98));
  EXPECT_NE(logText().find("server time unreadable"), std::string::npos);
}

struct ClockTextCase {
  const char* tail;  // what the server put after its clock text
  bool readable;
};

class ClockAnswerText : public StartupChainTest, public ::testing::WithParamInterface<ClockTextCase> {};

TEST_P(ClockAnswerText, TrailingWhiteSpaceIsNotPartOfTheClock) {
  Settings::set(SettingsKeys::readPaper_time, Util::nowDateStr());
  const StartupStep expected = GetParam().readable ? sends({R::adChange}) : popup(98);
  // The clock itself matches exactly, so a failure can come from the tail alone.
  EXPECT_EQ(answer(R::timeCheck, serverTime(0) + GetParam().tail), expected);
}

// White space is dropped from the end only. With " 1" the trimming stops at the 1, the blank
// before it stays, and the text no longer reads as a clock.
INSTANTIATE_TEST_SUITE_P(Tails, ClockAnswerText,
                         ::testing::Values(ClockTextCase{"\r\n", true}, ClockTextCase{"\n", true},
                                           ClockTextCase{" ", true}, ClockTextCase{" \t\r\n ", true},
                                           ClockTextCase{"x", false}, ClockTextCase{" 1", false},
                                           ClockTextCase{",ok", false}));

// --- Daily decision -----------------------------------------------------------

struct PaperCase {
  const char* now;
  // Local date-time of the last stored paper; empty when none has been stored yet.
  const char* readPaperTime;
  bool due;
};

// Needs neither settings nor a stopped clock: paperDue gets both times as text, so the plain gtest
// base is enough.
class PaperDue : public ::testing::TestWithParam<PaperCase> {};

TEST_P(PaperDue, FromSevenOnceADay) {
  EXPECT_EQ(StartupChain::paperDue(GetParam().now, GetParam().readPaperTime), GetParam().due);
}

// 07:00:00 itself counts as due. A paper stored on the same date blocks another even when it came
// at 06:00, and yesterday's paper does not make one due before seven. A stored text too short to
// hold a date, such as "2026", counts as another day.
INSTANTIATE_TEST_SUITE_P(Cases, PaperDue,
                         ::testing::Values(PaperCase{"2026-05-10 06:59:59", "", false},
                                           PaperCase{"2026-05-10 07:00:00", "", true},
                                           PaperCase{"2026-05-10 07:00:00", "2026-05-10 06:00:00", false},
                                           PaperCase{"2026-05-10 23:59:59", "2026-05-09 23:00:00", true},
                                           PaperCase{"2026-05-10 06:59:59", "2026-05-09 08:00:00", false},
                                           PaperCase{"2026-05-10 08:00:00", "2026", true}));

// Walks one day through the chain. serverTime follows the stopped clock, so the time check passes
// at each hour and the paper decision is what differs.
TEST_F(StartupChainTest, AtSevenThePaperIsFetchedOnceThatDay) {
  setLocalNow("2026-05-10 06:59:00");
  EXPECT_EQ(answer(R::timeCheck, serverTime(0)), sends({R::adChange}));
  setLocalNow("2026-05-10 07:00:00");
  EXPECT_EQ(answer(R::timeCheck, serverTime(0)), sends({R::read_paper}));
  // The smallest full paper: three totals, then no rankers and no getters. Storing it sets
  // readPaper_time to 07:00, and that date keeps the 21:00 start from asking again.
  EXPECT_EQ(answer(R::read_paper, "1,2,3,0,0"), sends({R::read_notice}));
  EXPECT_EQ(answer(R::read_notice, "0"), sends({R::read_owabi}));
  EXPECT_EQ(answer(R::read_owabi, "0"), sends({R::adChange}));
  setLocalNow("2026-05-10 21:00:00");
  EXPECT_EQ(answer(R::timeCheck, serverTime(0)), sends({R::adChange}));
}

// --- Newspaper ---------------------------------------------------------------

TEST_F(StartupChainTest, PaperListsStoredWithTrailingCommasAndFlagsReset) {
  // Set to values the paper must undo; with the defaults in place a missing reset would go
  // unnoticed.
  Settings::set(SettingsKeys::isPaperRead, true);
  Settings::set(SettingsKeys::isPaperBonusGet, true);
  Settings::set(SettingsKeys::ranker_rank, 4);
  Settings::set(SettingsKeys::getter_rank, 2);
  // Fields in order: three totals (120, 98, 40), the ranker count 1 with five fields for it, then
  // the getter count 2 with ten fields, five for each.
  EXPECT_EQ(answer(R::read_paper, "120,98,40,1,1,Taro,55,7,x,2,a,b,c,d,e,f,g,h,i,j"), sends({R::read_notice}));
  EXPECT_EQ(Settings::get(SettingsKeys::p_pigSum), 120);
  EXPECT_EQ(Settings::get(SettingsKeys::p_pigSum_ago), 98);
  EXPECT_EQ(Settings::get(SettingsKeys::p_ownerSum), 40);
  EXPECT_EQ(Settings::get(SettingsKeys::p_rankerSum), 1);
  // The count is kept apart in p_rankerSum. The string holds just the entry's five fields, each
  // followed by a comma, the last one too.
  EXPECT_EQ(Settings::get(SettingsKeys::p_rankStr), "1,Taro,55,7,x,");
  EXPECT_EQ(Settings::get(SettingsKeys::p_getterSum), 2);
  EXPECT_EQ(Settings::get(SettingsKeys::p_getterStr), "a,b,c,d,e,f,g,h,i,j,");
  // Taken from the device clock, which still stands at the fixture's noon.
  EXPECT_EQ(Settings::get(SettingsKeys::readPaper_time), "2026-05-10 12:00:00");
  EXPECT_FALSE(Settings::get(SettingsKeys::isPaperRead));
  EXPECT_FALSE(Settings::get(SettingsKeys::isPaperBonusGet));
  EXPECT_EQ(Settings::get(SettingsKeys::ranker_rank), 0);
  EXPECT_EQ(Settings::get(SettingsKeys::getter_rank), 0);
}

// Leftovers of an earlier paper must go: a count of 0 replaces the old list with an empty string
// instead of leaving it in place.
TEST_F(StartupChainTest, PaperWithNoEntriesStoresEmptyListsAndZeroCounters) {
  Settings::set(SettingsKeys::p_rankStr, "old,");
  Settings::set(SettingsKeys::p_getterSum, 3);
  answer(R::read_paper, "0,0,0,0,0");
  EXPECT_EQ(Settings::get(SettingsKeys::p_rankStr), "");
  EXPECT_EQ(Settings::get(SettingsKeys::p_getterStr), "");
  EXPECT_EQ(Settings::get(SettingsKeys::p_rankerSum), 0);
  EXPECT_EQ(Settings::get(SettingsKeys::p_getterSum), 0);
  EXPECT_EQ(Settings::get(SettingsKeys::p_pigSum), 0);
}

TEST_F(StartupChainTest, APaperWhoseNumbersDoNotFitIsRefusedNotCapped) {
  // Each paper has one number outside the 32-bit int range, at a different place. A check on the
  // three totals alone would let the last two through.
  const std::string tooBig[] = {
      "2147483648,0,0,0,0",                 // pigs shipped
      "1,-2147483649,3,0,0",                // the change
      "1,2,99999999999,0,0",                // owners
      "1,2,3,1,2147483648,x,42,1,Taro,0",   // a top-three price
      "1,2,3,0,1,a,b,3000000000,100,Taro",  // a lucky owner's number
  };
  for (const std::string& paper : tooBig) {
    // A value none of these papers carries, set again in each round: storing even part of a
    // refused paper would replace it.
    Settings::set(SettingsKeys::p_pigSum, 7);
    // A refused paper does not stop the chain; notices and gift are still asked.
    EXPECT_EQ(answer(R::read_paper, paper), sends({R::read_notice})) << paper;
    EXPECT_EQ(Settings::get(SettingsKeys::p_pigSum), 7) << paper;
    // With no time stored, paperDue still answers true from seven on, so a later start asks for
    // the paper again.
    EXPECT_EQ(Settings::get(SettingsKeys::readPaper_time), "") << paper;
  }
  // The limits themselves still fit, so the refusal begins exactly one past them.
  answer(R::read_paper, "2147483647,-2147483648,2147483647,1,2147483647,x,42,1,Taro,0");
  EXPECT_EQ(Settings::get(SettingsKeys::p_pigSum), 2147483647);
  EXPECT_EQ(Settings::get(SettingsKeys::p_pigSum_ago), -2147483648);
  EXPECT_EQ(Settings::get(SettingsKeys::p_rankStr), "2147483647,x,42,1,Taro,");
}

// The stored list is bounded by the fields that arrived, not by the count. A million rankers are
// announced but three fields follow: they make one entry, filled up to five fields with empty
// ones, which gives "a,b,c,,,".
TEST_F(StartupChainTest, PaperCountsBeyondTheAnswerStoreOnlyWhatCame) {
  answer(R::read_paper, "1,2,3,1000000,a,b,c");
  EXPECT_EQ(Settings::get(SettingsKeys::p_rankStr), "a,b,c,,,");
  EXPECT_EQ(Settings::get(SettingsKeys::p_getterStr), "");
  // A negative count reads as no entries.
  answer(R::read_paper, "1,2,3,-4,0");
  EXPECT_EQ(Settings::get(SettingsKeys::p_rankStr), "");
}

// --- Notices and gift --------------------------------------------------------

struct GiftCase {
  int owabiVal;
  bool received;
  R next;
};

class GiftWaiting : public StartupChainTest, public ::testing::WithParamInterface<GiftCase> {};

// A gift waits while owabi_val is not 0 and isOwabiGet is false. Asking then could replace it with
// the next gift before the player has it, so the step skips read_owabi and goes to adChange.
TEST_P(GiftWaiting, AGiftNotYetReceivedBlocksTheGiftRequest) {
  Settings::set(SettingsKeys::owabi_val, GetParam().owabiVal);
  Settings::set(SettingsKeys::isOwabiGet, GetParam().received);
  // The notice text is arbitrary here: the next step hangs on the stored gift.
  EXPECT_EQ(answer(R::read_notice, "anything,at,all"), sends({GetParam().next}));
}

INSTANTIATE_TEST_SUITE_P(Cases, GiftWaiting,
                         ::testing::Values(GiftCase{0, false, R::read_owabi}, GiftCase{0, true, R::read_owabi},
                                           GiftCase{500, true, R::read_owabi}, GiftCase{500, false, R::adChange}));

TEST_F(StartupChainTest, GiftStoredOrCleared) {
  // Set to true so that the reset to false by the new gift is visible.
  Settings::set(SettingsKeys::isOwabiGet, true);
  // Four fields and no gift number: owabi_no becomes 0, and the gift counts as new although the
  // last one was marked received.
  EXPECT_EQ(answer(R::read_owabi, "1,g-77,300,Sorry for the wait"), sends({R::adChange}));
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_id), "g-77");
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_val), 300);
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_comment), "Sorry for the wait");
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_no), 0);
  EXPECT_FALSE(Settings::get(SettingsKeys::isOwabiGet));

  Settings::set(SettingsKeys::isOwabiGet, true);
  // A leading 0 means no gift. The fields after it are ignored, even the number 9, and the stored
  // gift is wiped.
  answer(R::read_owabi, "0,g-78,500,ignored,9");
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_id), "");
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_val), 0);
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_comment), "");
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_no), 0);
  EXPECT_FALSE(Settings::get(SettingsKeys::isOwabiGet));
}

TEST_F(StartupChainTest, TheGiftRequestConfirmsTheGiftOnceItNeedsNothingMore) {
  // owabi_got carries the gift's number once the gift is finished with: received, or holding an
  // amount of 0. Otherwise it is 0, so a gift still waiting is not confirmed too early.
  const struct {
    int number;
    int amount;
    bool received;
    const char* body;
  } cases[] = {
      {7, 300, true, "&owner=42&owabi_got=7&token=tk"},  // taken on the farm
      {7, 0, false, "&owabi_got=7&"},                    // nothing to take
      {7, 300, false, "&owabi_got=0&"},                  // still waiting (and not asked for)
      {0, 300, true, "&owabi_got=0&"},                   // a server that numbers no gift
  };
  for (const auto& c : cases) {
    Settings::set(SettingsKeys::owabi_no, c.number);
    Settings::set(SettingsKeys::owabi_val, c.amount);
    Settings::set(SettingsKeys::isOwabiGet, c.received);
    // The closing & in the short texts keeps owabi_got=7 from matching a longer number such as 70.
    EXPECT_NE(StartupChain::body(R::read_owabi).text("tk").find(c.body), std::string::npos) << c.body;
  }
}

TEST_F(StartupChainTest, AGiftTakenAlreadyIsNotStoredAgain) {
  // First delivery: number 7 is stored and the gift now waits for the farm.
  EXPECT_EQ(answer(R::read_owabi, "1,point,300,Sorry,7"), sends({R::adChange}));
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_no), 7);
  Settings::set(SettingsKeys::isOwabiGet, true);  // the farm gave it
  // The server answers it again (the confirmation did not reach it): not given twice.
  EXPECT_EQ(answer(R::read_owabi, "1,point,300,Sorry,7"), sends({R::adChange}));
  // The same number leaves the received flag alone; resetting it would hand the 300 out a second
  // time.
  EXPECT_TRUE(Settings::get(SettingsKeys::isOwabiGet));
  // The next request confirms 7 again, which makes up for the confirmation that was lost.
  EXPECT_NE(StartupChain::body(R::read_owabi).text("tk").find("owabi_got=7"), std::string::npos);
  // The next gift is a new one.
  answer(R::read_owabi, "1,rare,2,Thanks,8");
  // 8 differs from the stored 7, so this gift is stored as new and waits in its turn.
  EXPECT_FALSE(Settings::get(SettingsKeys::isOwabiGet));
  EXPECT_EQ(Settings::get(SettingsKeys::owabi_val), 2);
}

// The paper's date cannot tell whether notices and gift were answered as well, so the chain keeps
// track of that separately. After a lost gift answer the time check leads to read_notice, although
// today's paper is in.
TEST_F(StartupChainTest, NoticesAndGiftLostAfterThePaperAreAskedAtTheNextStartThatDay) {
  setLocalNow("2026-05-10 08:00:00");
  EXPECT_EQ(answer(R::timeCheck, serverTime(0)), sends({R::read_paper}));
  EXPECT_EQ(answer(R::read_paper, "1,2,3,0,0"), sends({R::read_notice}));
  // The gift's answer is lost: the next start asks for notices and gift again.
  EXPECT_EQ(StartupChain::receive(R::read_owabi, ServerAnswer::classify(false, -1, "")), popup(2));
  EXPECT_EQ(answer(R::timeCheck, serverTime(0)), sends({R::read_notice}));
  EXPECT_EQ(answer(R::read_notice, "0"), sends({R::read_owabi}));
  EXPECT_EQ(answer(R::read_owabi, "1,point,300,Sorry,7"), sends({R::adChange}));
  // Notices and gift are answered now, so the time check goes straight to the event question.
  EXPECT_EQ(answer(R::timeCheck, serverTime(0)), sends({R::adChange}));
}

struct NoticeCase {
  // Id of the notice in the settings before the answer comes; 0 for none.
  int storedId;
  bool read;
  const char* answer;
  int id;
  const char* comment;
  const char* url;
  bool readAfter;
};

class NoticeStored : public StartupChainTest, public ::testing::WithParamInterface<NoticeCase> {};

TEST_P(NoticeStored, ANewNoticeIsUnreadAndAWithdrawnOneHidden) {
  const NoticeCase& c = GetParam();
  Settings::set(SettingsKeys::notice_id, c.storedId);
  // Differs from the texts in the answers, to show that the stored comment is replaced or emptied.
  Settings::set(SettingsKeys::notice_comment, "old");
  Settings::set(SettingsKeys::isNoticeRead, c.read);
  answer(R::read_notice, c.answer);
  EXPECT_EQ(Settings::get(SettingsKeys::notice_id), c.id);
  EXPECT_EQ(Settings::get(SettingsKeys::notice_comment), c.comment);
  EXPECT_EQ(Settings::get(SettingsKeys::notice_url), c.url);
  EXPECT_EQ(Settings::get(SettingsKeys::isNoticeRead), c.readAfter);
}

// An answer is id, comment, address. The same id 5 keeps the read flag and 6 clears it. 0 and the
// negative -3 both wipe the notice, and the texts after -3 are ignored.
INSTANTIATE_TEST_SUITE_P(Cases, NoticeStored,
                         ::testing::Values(NoticeCase{0, false, "5,New breeds/today,https://x.example/", 5,
                                                      "New breeds/today", "https://x.example/", false},
                                           NoticeCase{5, true, "5,New breeds/today,", 5, "New breeds/today", "", true},
                                           NoticeCase{5, true, "6,Second,", 6, "Second", "", false},
                                           NoticeCase{5, true, "0", 0, "", "", false},
                                           NoticeCase{5, true, "-3,x,y", 0, "", "", false}));

// --- Event state -------------------------------------------------------------

// What the last start-up saw of the event: nothing, an open event, or a finished one.
enum class Seen { NoEvent, Open, Tallying, Results };

struct EventCase {
  const char* name;
  std::string answer;
  int eventRank;
  bool resultsRead;
  StartupStep step;
  bool isEvent;
  int eventStatus;
  // Whether isEntry, isRanker and eventRank survive the answer; the three are kept or cleared
  // together.
  bool entryKept;
  Seen seen = Seen::Open;
};

class EventState : public StartupChainTest, public ::testing::WithParamInterface<EventCase> {};

TEST_P(EventState, StoresAndAlwaysHandsOver) {
  const EventCase& c = GetParam();
  Settings::set(SettingsKeys::eventRank, c.eventRank);
  Settings::set(SettingsKeys::isEntry, true);
  Settings::set(SettingsKeys::isRanker, true);
  Settings::set(SettingsKeys::isResultRead, c.resultsRead);
  Settings::set(SettingsKeys::isResult2Read, c.resultsRead);
  // `seen` becomes the two settings that tell a new event from a known one: isEvent false for no
  // event, otherwise eventStatus 0 for open, 1 for tallying, 2 for results.
  Settings::set(SettingsKeys::isEvent, c.seen != Seen::NoEvent);
  Settings::set(SettingsKeys::eventStatus, c.seen == Seen::Tallying ? 1 : c.seen == Seen::Results ? 2 : 0);
  // Each answer in the table ends in a hand-over; what varies is whether the two result requests
  // go with it.
  EXPECT_EQ(answer(R::adChange, c.answer), c.step);
  EXPECT_EQ(Settings::get(SettingsKeys::isEvent), c.isEvent);
  EXPECT_EQ(Settings::get(SettingsKeys::eventStatus), c.eventStatus);
  EXPECT_EQ(Settings::get(SettingsKeys::isEntry), c.entryKept);
  EXPECT_EQ(Settings::get(SettingsKeys::isRanker), c.entryKept);
  EXPECT_EQ(Settings::get(SettingsKeys::eventRank), c.entryKept ? c.eventRank : 0);
}

// "2" is an open event, "3" tallying, "4" results. Other texts of one to four characters mean no
// event; an empty text, or five characters as in "event", leaves the stored state as it was.
// Length counts characters, not bytes: 終了です is four characters but twelve bytes in UTF-8. On "2"
// the entry is kept if the last start saw the event open and a rank is stored.
INSTANTIATE_TEST_SUITE_P(
    Answers, EventState,
    ::testing::Values(EventCase{"OpenNeverEntered", "2", 0, true, handOver(), true, 0, false},
                      EventCase{"OpenEntered", "2", 3, true, handOver(), true, 0, true},
                      // A later event after one entered: its entry is offered again.
                      EventCase{"NewEventAfterResults", "2", 3, true, handOver(), true, 0, false, Seen::Results},
                      EventCase{"NewEventAfterTallying", "2", 1, true, handOver(), true, 0, false, Seen::Tallying},
                      EventCase{"NewEventAfterNone", "2", 2, true, handOver(), true, 0, false, Seen::NoEvent},
                      EventCase{"Tallying", "3", 0, false, handOver(), true, 1, true},
                      EventCase{"ResultsOut", "4", 2, false, handOver({R::getEventResult, R::getEventResult2}), true, 2,
                                true},
                      EventCase{"ResultsAlreadyRead", "4", 2, true, handOver(), true, 2, true},
                      EventCase{"OtherShortText", "1", 0, false, handOver(), false, 0, true},
                      EventCase{"FourCharacters", "none", 0, false, handOver(), false, 0, true},
                      EventCase{"FourJapaneseCharacters", "終了です", 0, false, handOver(), false, 0, true},
                      EventCase{"Empty", "", 0, false, handOver(), true, 2, true, Seen::Results},
                      EventCase{"TooLong", "event", 0, false, handOver(), true, 2, true, Seen::Results}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StartupChainTest, ResultsAreNotFetchedAgainUntilANewEntryPeriodClearsThem) {
  Settings::set(SettingsKeys::eventRank, 0);
  EXPECT_EQ(answer(R::adChange, "4"), handOver({R::getEventResult, R::getEventResult2}));
  // Owner 42 is in neither list, yet both lists count as read, so the next "4" sends no result
  // requests.
  answer(R::getEventResult, "1,7");
  answer(R::getEventResult2, "8");
  EXPECT_EQ(answer(R::adChange, "4"), handOver());
  // An open event after results is a new one, and it clears both read flags.
  answer(R::adChange, "2");
  EXPECT_EQ(answer(R::adChange, "4"), handOver({R::getEventResult, R::getEventResult2}));
}

TEST_F(StartupChainTest, AnOwnerWhoEnteredOneEventIsOfferedTheNextOne) {
  answer(R::adChange, "2");
  Settings::set(SettingsKeys::isEntry, true);  // what a successful entry stores
  Settings::set(SettingsKeys::eventRank, 2);
  // The last start saw the event open as well, so the entry stays.
  answer(R::adChange, "2");  // the same event on a later start
  EXPECT_TRUE(Settings::get(SettingsKeys::isEntry));
  EXPECT_EQ(answer(R::adChange, "4"), handOver({R::getEventResult, R::getEventResult2}));
  // Place 1 for owner 42 sets isRanker, which the next event has to clear.
  answer(R::getEventResult, "1,42");
  answer(R::getEventResult2, "");
  answer(R::adChange, "0");  // between events
  answer(R::adChange, "2");  // the next event
  EXPECT_FALSE(Settings::get(SettingsKeys::isEntry));
  EXPECT_FALSE(Settings::get(SettingsKeys::isRanker));
  EXPECT_EQ(Settings::get(SettingsKeys::eventRank), 0);
  EXPECT_EQ(answer(R::adChange, "4"), handOver({R::getEventResult, R::getEventResult2}));
}

// --- Event results -----------------------------------------------------------

TEST_F(StartupChainTest, FirstResultListPairsPlaceAndOwnerLastMatchWins) {
  // The pairs are (1,5), (2,42) and (3,42); the last 4 has no owner. Owner 42 matches twice and
  // place 3 overwrites place 2. The empty step means nothing follows, as the hand-over came with
  // the adChange answer.
  EXPECT_EQ(answer(R::getEventResult, "1,5,2,42,3,42,4"), StartupStep{});
  EXPECT_TRUE(Settings::get(SettingsKeys::isRanker));
  EXPECT_EQ(Settings::get(SettingsKeys::rankingNo), 3);
  EXPECT_TRUE(Settings::get(SettingsKeys::isResultRead));
  EXPECT_NE(logText().find("isResultRead!!!"), std::string::npos);
}

TEST_F(StartupChainTest, FirstResultListIgnoresAnOddOwnerlessField) {
  // The one full pair is (1,5). 42 stands where a place belongs, so it is not taken for an owner,
  // but the list still counts as read.
  answer(R::getEventResult, "1,5,42");
  EXPECT_FALSE(Settings::get(SettingsKeys::isRanker));
  EXPECT_EQ(Settings::get(SettingsKeys::rankingNo), 0);
  EXPECT_TRUE(Settings::get(SettingsKeys::isResultRead));
}

TEST_F(StartupChainTest, SecondResultListAnyMatchingOwner) {
  // This list holds owners without places, so 42 matches as an entry of its own, here the second.
  answer(R::getEventResult2, "5,42,7");
  EXPECT_TRUE(Settings::get(SettingsKeys::isRanker2));
  EXPECT_TRUE(Settings::get(SettingsKeys::isResult2Read));
}

struct ResultFailureCase {
  const char* name;
  R request;
  bool succeeded;
  long status;
  const char* body;
  StartupStep step;
};

class ResultFailure : public StartupChainTest, public ::testing::WithParamInterface<ResultFailureCase> {};

TEST_P(ResultFailure, LeavesTheFlagsForTheNextStart) {
  const ResultFailureCase& c = GetParam();
  // Whatever the failure, the read flags must stay false, because they are what makes a later "4"
  // ask for the results again.
  EXPECT_EQ(StartupChain::receive(c.request, ServerAnswer::classify(c.succeeded, c.status, c.body)), c.step);
  EXPECT_FALSE(Settings::get(SettingsKeys::isResultRead));
  EXPECT_FALSE(Settings::get(SettingsKeys::isResult2Read));
}

// Of these cases, only maintenance on the second request gives a popup. Both requests go out
// together, so maintenance met by both shows popup 99 once.
INSTANTIATE_TEST_SUITE_P(
    Cases, ResultFailure,
    ::testing::Values(ResultFailureCase{"FirstMaintenance", R::getEventResult, true, 200, "-9999", {}},
                      ResultFailureCase{"FirstNoConnection", R::getEventResult, false, -1, "", {}},
                      ResultFailureCase{"FirstHttpError", R::getEventResult, false, 500, "", {}},
                      ResultFailureCase{"SecondMaintenance", R::getEventResult2, true, 200, "-9999", popup(99)},
                      ResultFailureCase{"SecondNoConnection", R::getEventResult2, false, -1, "", {}},
                      ResultFailureCase{"SecondHttpError", R::getEventResult2, false, 503, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Failures in the chain ---------------------------------------------------

struct ChainFailureCase {
  R request;
  ServerAnswer answer;
  // 0 stands for the refused token, which has no popup code.
  int popup;
};

class ChainFailure : public StartupChainTest, public ::testing::WithParamInterface<ChainFailureCase> {};

TEST_P(ChainFailure, StopsWithThePopupAndStoresNothing) {
  Settings::set(SettingsKeys::owabi_val, 0);
  // auto without & takes a copy, so `before` keeps the old values whatever receive writes.
  const auto before = eng::SettingsStore::shared().values();
  // A refused owner token (403) is no popup of its own: the scene offers a new owner.
  const StartupStep expected = GetParam().popup == 0 ? StartupStep{{}, 0, false, true} : popup(GetParam().popup);
  EXPECT_EQ(StartupChain::receive(GetParam().request, GetParam().answer), expected);
  EXPECT_EQ(eng::SettingsStore::shared().values(), before);
}

// Pairs five requests with four failures: no connection gives 2, HTTP 500 gives 98, 403 is the
// refused token, and maintenance gives 99. The maintenance text starts with a UTF-8 byte order
// mark, which must not hide the -9999. owner_name and the result requests are left out because
// they take failures differently.
std::vector<ChainFailureCase> chainFailures() {
  std::vector<ChainFailureCase> out;
  for (const R r : {R::timeCheck, R::read_paper, R::read_notice, R::read_owabi, R::adChange}) {
    out.push_back({r, ServerAnswer::classify(false, -1, ""), 2});
    out.push_back({r, ServerAnswer::classify(false, 500, ""), 98});
    out.push_back({r, ServerAnswer::classify(false, 403, ""), 0});
    out.push_back({r, ServerAnswer::classify(true, 200, "\xEF\xBB\xBF-9999"), 99});
  }
  return out;
}

// The list is built while gtest registers the tests, before any SetUp has run, so chainFailures
// must not rely on the settings store or the stopped clock.
INSTANTIATE_TEST_SUITE_P(EveryStep, ChainFailure, ::testing::ValuesIn(chainFailures()));

}  // namespace
