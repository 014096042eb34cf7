// The farm's notices and bonuses played by the game binary from prepared settings.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "FarmRun.h"
#include "NoticeFarm.h"
#include "farm/BonusPop.h"
#include "farm/GameLayer.h"
#include "farm/ItemDecorations.h"
#include "farm/NewsPaper.h"
#include "farm/NoticeButton.h"
#include "farm/NoticePopup.h"
#include "server/ErrPop.h"

namespace {

// The tags come from the game's own classes, so a node in a dump is looked up by the number the
// game gives it. The operator gift, the login bonus and the newspaper bonus all come up under
// kBonusPop, so a test has to read the labels to tell which one it has.
constexpr int kBonusPop = BonusPop::kTag;
constexpr int kNoticePop = NoticePopup::kTag;
constexpr int kNoticeButton = NoticeButton::kTag;
constexpr int kNewMark = NoticeButton::kNewMarkTag;
constexpr int kEventButton = NoticeButton::kEventTag;
constexpr int kSheet = NewsPaper::kTag;
constexpr int kPage = NewsPaper::kPageTag;
constexpr int kNewPaper = NewsPaper::kNewPaperTag;
constexpr int kPostBox = ItemDecorations::kPostBoxTag;
constexpr int kPenSign = ItemDecorations::kPenSignTag;
constexpr int kFoodButtons = GameLayer::kFoodButtonsTag;
constexpr int kFoodGuide = GameLayer::kFoodGuideTag;
constexpr int kErrPop = ErrPop::kTag;
constexpr int kPointsLabel = GameLayer::kPointsLabelTag;
// A stored time on the evening before the 2026-05-10 runs, so a new login day is due once 04:00
// has passed. Tests that store FarmData::kClock instead expect no login bonus in their way.
const char* const kYesterday = "2026-05-09 20:00:00";

// Turns a dumped node's own x and y into a script line, so the tap follows the node wherever the
// farm puts it. The node must hold both numbers; a null from childTagged would throw here, which
// is why callers assert that the node exists first.
std::string tapOn(const nlohmann::json& node) {
  std::ostringstream line;
  line << "tap " << node["x"].get<double>() << " " << node["y"].get<double>() << "\n";
  return line.str();
}

// --- Operator gift -------------------------------------------------------------------

TEST(GiftStage, ShownAndPaidOnceWithItsReceipt) {
  NoticeFarm farm;
  // The slash in owabi_comment parts the lines of the popup: this one must come out as the two
  // labels "Sorry for the wait" and "Thank you".
  farm.settings(FarmData::kClock, {{"point_key", 1000},
                                   {"owabi_id", "point"},
                                   {"owabi_val", 300},
                                   {"owabi_comment", "Sorry for the wait/Thank you"},
                                   {"isOwabiGet", false}});
  ASSERT_EQ(farm.run("dump gift.json\npress popupA.png\nwait 0.2\ndump closed.json"), 0);
  const auto texts = labelsOfChild(farm.dump("gift.json"), kBonusPop);
  for (const char* line : {"Notice", "Sorry for the wait", "Thank you", "Here are the", "300 Point",
                           "from the game master", "※Already Received"})
    EXPECT_TRUE(containsText(texts, line)) << line;
  // The label is dumped while the popup is still up and already reads 1000 + 300 = 1300, so the
  // gift is paid on showing and does not wait for the button.
  EXPECT_EQ(childTagged(farm.dump("gift.json"), kPointsLabel).value("text", ""), "1300");
  EXPECT_TRUE(childTagged(farm.dump("closed.json"), kBonusPop).is_null());
  EXPECT_EQ(farm.stored()["point_key"], 1300);
  EXPECT_EQ(farm.stored()["isOwabiGet"], true);

  // The second run starts from the settings the first one left. With isOwabiGet now true the popup
  // must stay away; a second payment would show as 1600.
  ASSERT_EQ(farm.run("dump again.json"), 0);
  EXPECT_TRUE(childTagged(farm.dump("again.json"), kBonusPop).is_null());
  EXPECT_EQ(farm.stored()["point_key"], 1300);
}

// One popup at a time: the gift first; the login bonus waits for the next farm.
TEST(StartPopupsStage, AGiftUpHoldsTheLoginBonusBack) {
  NoticeFarm farm;
  // Both popups are due at once here: an unreceived gift of 2 rare tickets, and day 5 of the login
  // bonus after a count of 4.
  farm.settings(kYesterday, {{"point_key", 1000},
                             {"login_count", 4},
                             {"owabi_id", "rare"},
                             {"owabi_val", 2},
                             {"owabi_comment", "Sorry"},
                             {"isOwabiGet", false}});
  ASSERT_EQ(farm.run("dump first.json\npress popupA.png\nwait 0.2"), 0);
  EXPECT_TRUE(containsText(labelsOfChild(farm.dump("first.json"), kBonusPop), "2 Rare Hunting Ticket"));
  // Gift and login bonus share one tag, so only the missing "day 5" shows that the login bonus did
  // not come up in the gift's place.
  EXPECT_FALSE(containsText(labelsOfChild(farm.dump("first.json"), kBonusPop), "day 5"));
  EXPECT_EQ(farm.stored()["rare_chiket"], 2);
  // login_bool still true means the bonus is owed, not lost. It turns false only when the bonus is
  // paid, as the login bonus test below checks.
  EXPECT_EQ(farm.stored()["login_bool"], true);

  ASSERT_EQ(farm.run("dump second.json"), 0);
  EXPECT_TRUE(containsText(labelsOfChild(farm.dump("second.json"), kBonusPop), "day 5"));
  // Day 5 pays one normal ticket, so a rare count still at 2 shows that the gift was not paid
  // again alongside it.
  EXPECT_EQ(farm.stored()["rare_chiket"], 2);
  EXPECT_EQ(farm.stored()["nomal_chiket"], 1);
}

// --- Login bonus ---------------------------------------------------------------------

TEST(LoginBonusStage, WaitsForFourThenPaysTheNextDayOnce) {
  NoticeFarm farm;
  farm.settings(kYesterday, {{"point_key", 1000}, {"login_count", 4}});
  // The date has already changed at 03:59, yet the bonus must not come: the login day turns at
  // 04:00, not at midnight. The day is noted as owed, and nothing is paid.
  ASSERT_EQ(farm.run("dump night.json", "2026-05-10 03:59:00"), 0);
  EXPECT_TRUE(childTagged(farm.dump("night.json"), kBonusPop).is_null());
  EXPECT_EQ(farm.stored()["login_bool"], true);
  EXPECT_EQ(farm.stored()["point_key"], 1000);

  // One minute later the same stored state pays. The count goes from 4 to 5, the points from 1000
  // to 1500 through the beginner bonus, and one normal ticket is added.
  ASSERT_EQ(farm.run("dump bonus.json\npress popupA.png", "2026-05-10 04:00:00"), 0);
  const auto texts = labelsOfChild(farm.dump("bonus.json"), kBonusPop);
  for (const char* line : {"day 5", "Normal Hunting Ticket × 1", "Beginner Bonus!", "+ 500pt"})
    EXPECT_TRUE(containsText(texts, line)) << line;
  EXPECT_EQ(farm.stored()["point_key"], 1500);
  EXPECT_EQ(farm.stored()["nomal_chiket"], 1);
  EXPECT_EQ(farm.stored()["login_count"], 5);
  EXPECT_EQ(farm.stored()["login_bool"], false);

  // Still the same login day, half an hour on: login_bool is false, so neither the popup nor a
  // second ticket may come.
  ASSERT_EQ(farm.run("dump later.json", "2026-05-10 04:30:00"), 0);
  EXPECT_TRUE(childTagged(farm.dump("later.json"), kBonusPop).is_null());
  EXPECT_EQ(farm.stored()["nomal_chiket"], 1);
}

TEST(LoginBonusStage, TheThirtiethDayGivesARareTicket) {
  NoticeFarm farm;
  // A count of 29 makes this login day 30, one of the special days; the popup then names day 60 as
  // the next.
  farm.settings(kYesterday, {{"point_key", 1000}, {"login_count", 29}});
  ASSERT_EQ(farm.run("dump bonus.json"), 0);
  const auto texts = labelsOfChild(farm.dump("bonus.json"), kBonusPop);
  EXPECT_TRUE(containsText(texts, "Rare Hunting Ticket x 1"));
  EXPECT_TRUE(containsText(texts, "Your next special bonus\nwill be on day 60!"));
  EXPECT_EQ(farm.stored()["rare_chiket"], 1);
  // Points stay at 1000: the 500 of the beginner bonus seen on day 5 is no longer added on day 30.
  EXPECT_EQ(farm.stored()["point_key"], 1000);
}

// --- Newspaper -----------------------------------------------------------------------

// Three top entries (the player, owner 42, third) and eleven lucky numbers (the
// player's is the eleventh, 11000).
nlohmann::json paperSettings() {
  // Each entry has five fields, with the owner third, the number fourth and the name last. The
  // first is "a,b,101,1000,owner1," and the last "a,b,42,11000,owner11", without a trailing comma
  // that would start another field.
  std::string lucky;
  for (int i = 1; i <= 11; ++i)
    lucky += "a,b," + std::to_string(i == 11 ? 42 : 100 + i) + "," + std::to_string(i * 1000) + ",owner" +
             std::to_string(i) + (i < 11 ? "," : "");
  // Entries of p_rankStr also have five fields: points first, then owner, place and name as the
  // third to fifth. Both paper flags start false, so the paper is unread and its bonus unpaid, and
  // rare_chiket starts at 0 so that the total shows just what the paper paid.
  return {{"p_pigSum", 120},
          {"p_pigSum_ago", 5},
          {"p_ownerSum", 300},
          {"p_rankerSum", 3},
          {"p_rankStr", "9000,x,7,1,Ann,8000,x,8,2,Bo,7000,x,42,3,Taro"},
          {"p_getterSum", 11},
          {"p_getterStr", lucky},
          {"isPaperRead", false},
          {"isPaperBonusGet", false},
          {"rare_chiket", 0}};
}

TEST(NewspaperStage, PagesSwipesAndTheBonusPaidOnce) {
  NoticeFarm farm;
  farm.data.item(12);
  farm.settings(FarmData::kClock, paperSettings());
  // This run only finds out where the post box stands. The paper is not opened, so it is still
  // unread when the second run begins.
  ASSERT_EQ(farm.run("dump farm.json"), 0);
  const nlohmann::json farmDump = farm.dump("farm.json");
  ASSERT_FALSE(childTagged(farmDump, kPostBox).is_null());
  EXPECT_FALSE(childTagged(farmDump, kNewPaper).is_null());
  const std::string openPaper = tapOn(childTagged(farmDump, kPostBox)) + "wait 0.2\n";

  // A drag to the left turns to page 2 and one to the right goes back to page 1; three arrow
  // presses then lead to page 4. The settings are saved to read.json before the paper is closed,
  // and the paper is opened and closed a second time to see whether the bonus repeats.
  ASSERT_EQ(farm.run(openPaper +
                     "dump page1.json\n"
                     "drag 250 250 60 250 0.3\nwait 0.2\ndump page2.json\n"
                     "drag 60 250 250 250 0.3\nwait 0.2\ndump back1.json\n"
                     "press arrow2_1.png\nwait 0.1\npress arrow2_1.png\nwait 0.1\n"
                     "press arrow2_1.png\nwait 0.1\ndump page4.json\nsettings read.json\n"
                     "press closebutton_1.png\nwait 0.2\ndump bonus.json\n"
                     "press popupA.png\nwait 0.2\n" +
                     openPaper + "press closebutton_1.png\nwait 0.2\ndump again.json"),
            0);
  const auto page1 = labelTexts(findTagged(farm.dump("page1.json"), kPage));
  EXPECT_TRUE(containsText(page1, "Stats"));
  EXPECT_TRUE(containsText(page1, "1/4"));
  EXPECT_TRUE(containsText(page1, "Pigs Sold：120"));
  // p_pigSum_ago is shown as the change itself: 5 gives "+5", and is not subtracted from the 120.
  EXPECT_TRUE(containsText(page1, "Compared to Prev.：+5"));
  EXPECT_TRUE(containsText(labelsOfChild(farm.dump("page1.json"), kSheet), "Hogmire Daily"));
  // The new-paper mark is gone while the paper is still open, so it does not wait for the closing.
  EXPECT_TRUE(childTagged(farm.dump("page1.json"), kNewPaper).is_null());
  EXPECT_TRUE(containsText(labelTexts(findTagged(farm.dump("page2.json"), kPage)), "【3rd】7000pt  Taro"));
  EXPECT_TRUE(containsText(labelTexts(findTagged(farm.dump("back1.json"), kPage)), "1/4"));
  const auto page4 = labelTexts(findTagged(farm.dump("page4.json"), kPage));
  EXPECT_TRUE(containsText(page4, "4/4"));
  EXPECT_TRUE(containsText(page4, "【11000】owner11"));
  // The eleventh lucky number stands alone on the last page. Counting the labels catches entries
  // of an earlier page left behind, which the text checks above would miss.
  EXPECT_EQ(page4.size(), 6u) << "title, number, one entry, survey date, prize, subscribers";
  // read.json was written with the paper still open, so the ranks are kept as soon as they have
  // been seen. ranker_rank holds the place, 3, while getter_rank holds the lucky number itself,
  // 11000, and not its position in the list.
  EXPECT_EQ(farm.stored("read.json")["ranker_rank"], 3);
  EXPECT_EQ(farm.stored("read.json")["getter_rank"], 11000);
  EXPECT_EQ(farm.stored("read.json")["isPaperRead"], true);

  const auto bonus = labelsOfChild(farm.dump("bonus.json"), kBonusPop);
  EXPECT_TRUE(containsText(bonus, "Most Expensive pigs Ranked 3!!"));
  EXPECT_TRUE(containsText(bonus, "Lucky Number 11000!!"));
  EXPECT_TRUE(containsText(bonus, "Received 2 in total"));
  // The bonus comes up after the sheet has gone, not over it.
  EXPECT_TRUE(childTagged(farm.dump("bonus.json"), kSheet).is_null());
  EXPECT_TRUE(childTagged(farm.dump("again.json"), kBonusPop).is_null());
  // Place 3 and the lucky number give 2 tickets together. Closing the paper a second time leaves
  // the count there because isPaperBonusGet is set.
  EXPECT_EQ(farm.stored()["rare_chiket"], 2);
  EXPECT_EQ(farm.stored()["isPaperBonusGet"], true);
}

// The farm closed with the paper open after the player's rank was seen.
TEST(NewspaperStage, ASeenRankIsPaidAtTheNextFarm) {
  NoticeFarm farm;
  farm.data.item(12);
  nlohmann::json paper = paperSettings();
  // The paper counts as read with place 1 kept, while isPaperBonusGet stays false from
  // paperSettings, so the bonus is still owed. getter_rank is left out on purpose of the check for
  // "Lucky Number 0!!" below.
  paper.update({{"isPaperRead", true}, {"ranker_rank", 1}});
  farm.settings(FarmData::kClock, paper);
  ASSERT_EQ(farm.run("dump bonus.json\npress popupA.png\nwait 0.2"), 0);
  const auto bonus = labelsOfChild(farm.dump("bonus.json"), kBonusPop);
  // The kept place is what counts: p_rankStr still lists the player third, but the popup must say
  // 1 and pay 3 tickets.
  EXPECT_TRUE(containsText(bonus, "Most Expensive pigs Ranked 1!!"));
  EXPECT_TRUE(containsText(bonus, "Received 3 in total"));
  EXPECT_FALSE(containsText(bonus, "Lucky Number 0!!"));
  EXPECT_EQ(farm.stored()["rare_chiket"], 3);
  ASSERT_EQ(farm.run("dump again.json"), 0);
  EXPECT_TRUE(childTagged(farm.dump("again.json"), kBonusPop).is_null());
  EXPECT_EQ(farm.stored()["rare_chiket"], 3);
}

TEST(NewspaperStage, NoPaperYetShowsCodeTen) {
  NoticeFarm farm;
  farm.data.item(12);
  // A p_pigSum of 0 stands for no paper. The post box is there without the new-paper mark, and a
  // tap on it must bring the error popup instead of an empty sheet.
  farm.settings(FarmData::kClock, {{"p_pigSum", 0}});
  ASSERT_EQ(farm.run("dump farm.json"), 0);
  const nlohmann::json box = childTagged(farm.dump("farm.json"), kPostBox);
  ASSERT_FALSE(box.is_null());
  EXPECT_TRUE(childTagged(farm.dump("farm.json"), kNewPaper).is_null());
  ASSERT_EQ(farm.run(tapOn(box) + "wait 0.2\ndump err.json"), 0);
  EXPECT_TRUE(containsText(labelsOfChild(farm.dump("err.json"), kErrPop), "Newspaper\nnot arrived yet"));
  EXPECT_TRUE(childTagged(farm.dump("err.json"), kSheet).is_null());
}

// --- Notices -------------------------------------------------------------------------

struct NoticeCase {
  // An empty address makes a notice without a link, and the popup then must not ask whether to
  // open it.
  const char* url;
  const char* answer;   // the button pressed
  const char* command;  // the message box's title, "" for none
};

class NoticeStage : public ::testing::TestWithParam<NoticeCase> {};

// Runs once for each row of the Links table. The notice is marked read by opening it, whichever
// button closes it: the mark and the setting are checked before the answer is pressed.
TEST_P(NoticeStage, ButtonPopupAndLink) {
  const NoticeCase& c = GetParam();
  NoticeFarm farm;
  farm.settings(
      FarmData::kClock,
      {{"notice_id", 3}, {"notice_comment", "New pigs/have arrived"}, {"notice_url", c.url}, {"isNoticeRead", false}});
  ASSERT_EQ(farm.run(std::string("dump farm.json\npress osirase.png\nwait 0.2\ndump notice.json\nsettings read.json\n"
                                 "press ") +
                     c.answer + "\nwait 0.2\ndump closed.json"),
            0);
  EXPECT_FALSE(childTagged(farm.dump("farm.json"), kNoticeButton).is_null());
  EXPECT_FALSE(childTagged(farm.dump("farm.json"), kNewMark).is_null());
  const auto texts = labelsOfChild(farm.dump("notice.json"), kNoticePop);
  EXPECT_TRUE(containsText(texts, "Notice"));
  EXPECT_TRUE(containsText(texts, "New pigs"));
  EXPECT_TRUE(containsText(texts, "have arrived"));
  EXPECT_EQ(containsText(texts, "Check it out now?"), *c.url != '\0');
  EXPECT_TRUE(childTagged(farm.dump("notice.json"), kNewMark).is_null());
  EXPECT_EQ(farm.stored("read.json")["isNoticeRead"], true);
  EXPECT_TRUE(childTagged(farm.dump("closed.json"), kNoticePop).is_null());
  // Opening a link is logged as a message box, with the command as its title and the address as
  // its text. No box at all means that nothing was opened.
  const auto boxes = farm.events("messagebox");
  if (*c.command == '\0') {
    EXPECT_TRUE(boxes.empty());
  } else {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].value("title", ""), c.command);
    EXPECT_EQ(boxes[0].value("text", ""), c.url);
  }
}

// The same web address is answered with yes and with no, so the button alone decides whether it
// opens. The offers address must go out under a different command from the web one.
INSTANTIATE_TEST_SUITE_P(Links, NoticeStage,
                         ::testing::Values(NoticeCase{"", "popup_button_close.png", ""},
                                           NoticeCase{"http://pigs.test/news", "popup_button_yes.png", "notice_url"},
                                           NoticeCase{"offers://wall", "popup_button_yes.png", "adcrops_url"},
                                           NoticeCase{"http://pigs.test/news", "popup_button_no.png", ""}));

TEST(EventStage, PrizePlaceOpensTheAddressFormTheServerSigned) {
  NoticeFarm farm;
  farm.eventState("4");
  // The server's answer is prepared here as a path with its query. The game must pass on the whole
  // query unchanged, since the form is opened with the values the server signed.
  farm.answer("pig/prize_form.php", "pig/event/orderRegist_3.php?uuid=5f5e0d6&rank=7&until=1900000000&sig=5eed");
  farm.settings(FarmData::kClock, {{"isRanker", true}, {"rankingNo", 7}, {"eventRank", 3}});
  ASSERT_EQ(farm.run("dump farm.json\npress annai_event2.png\nwait 0.2\ndump event.json\n"
                     "press popup_button_yes.png\nwait 0.2"),
            0);
  EXPECT_FALSE(childTagged(farm.dump("farm.json"), kEventButton).is_null());
  const auto texts = labelsOfChild(farm.dump("event.json"), kNoticePop);
  EXPECT_TRUE(containsText(texts, "7位に入賞しました!!\nおめでとうございます!!!!"));
  const auto boxes = farm.events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].value("title", ""), "notice_url");
  const std::string address = boxes[0].value("text", "");
  // Searched for rather than compared whole, because the address that is opened may have the
  // server's base in front of the path.
  EXPECT_NE(address.find("/pig/event/orderRegist_3.php?uuid=5f5e0d6&rank=7&until=1900000000&sig=5eed"),
            std::string::npos)
      << address;
  // Asked with the owner's course and token, never the token in the log.
  const auto requests = farm.events("http");
  const auto asked = std::find_if(requests.begin(), requests.end(),
                                  [](const nlohmann::json& r) { return r.value("path", "") == "pig/prize_form.php"; });
  // Must hold before asked is read: if the game never requested the form, it is the end iterator.
  ASSERT_NE(asked, requests.end());
  const std::string body = asked->value("body", "");
  EXPECT_NE(body.find("&owner=42&eventRank=3"), std::string::npos) << body;
}

TEST(EventStage, LuckyNumberTicketIsGivenOnce) {
  NoticeFarm farm;
  farm.eventState("4");
  farm.settings(FarmData::kClock, {{"isRanker2", true}, {"rankingNo", 150}, {"rare_chiket", 1}});
  // Both openings happen in one run, so the ticket must be given and isRanker2 cleared at once,
  // without waiting for a restart. rare_chiket goes from 1 to 2 and no further.
  ASSERT_EQ(farm.run("press annai_event2.png\nwait 0.2\ndump event.json\npress popup_button_close.png\nwait 0.2\n"
                     "press annai_event2.png\nwait 0.2\ndump again.json"),
            0);
  EXPECT_TRUE(containsText(labelsOfChild(farm.dump("event.json"), kNoticePop),
                           "キリ番受賞しました!!\nおめでとうございます!!!!"));
  EXPECT_FALSE(containsText(labelsOfChild(farm.dump("again.json"), kNoticePop),
                            "キリ番受賞しました!!\nおめでとうございます!!!!"));
  EXPECT_EQ(farm.stored()["rare_chiket"], 2);
  EXPECT_EQ(farm.stored()["isRanker2"], false);
}

// The field view has no buttons of the pen: the notice and event buttons leave
// with the decorations, and come back with the pen.
TEST(FieldViewStage, TheNoticeAndEventButtonsStayInThePen) {
  NoticeFarm farm;
  farm.eventState("2");
  farm.data.item(7);
  farm.settings(FarmData::kClock, {{"notice_id", 3}, {"notice_comment", "New pigs"}, {"isNoticeRead", false}});
  ASSERT_EQ(farm.run("dump pen.json\ntap 272 150\nwait 0.5\ndump field.json\ntap 48 150\nwait 0.5\ndump back.json"), 0);
  // The pen sign shows that the tap really led to the field view; only then does the absence of
  // the buttons mean anything.
  ASSERT_FALSE(childTagged(farm.dump("field.json"), kPenSign).is_null());
  for (const int tag : {kNoticeButton, kNewMark, kEventButton}) {
    EXPECT_FALSE(childTagged(farm.dump("pen.json"), tag).is_null()) << tag;
    EXPECT_TRUE(childTagged(farm.dump("field.json"), tag).is_null()) << tag;
    EXPECT_FALSE(childTagged(farm.dump("back.json"), tag).is_null()) << tag;
  }
}

// A bought food waiting to be placed keeps the food buttons off through a notice
// and an error popup opened over it.
TEST(FoodWaitingStage, ClosingANoticeOrAnErrorLeavesTheFoodButtonsOff) {
  NoticeFarm farm;
  farm.data.pig(1, 1);
  farm.data.item(12);
  farm.settings(FarmData::kClock, {{"notice_id", 3}, {"notice_comment", "New pigs"}, {"p_pigSum", 0}});
  // Buys a food and leaves it unplaced, then opens and closes the notice, then the error popup
  // that the post box gives for a p_pigSum of 0. Each closing is a moment at which the food
  // buttons could wrongly be switched back on.
  ASSERT_EQ(farm.run("press ficon_01_1.png\nwait 0.1\npress popup_button_yes.png\nwait 0.1\ndump bought.json\n"
                     "press osirase.png\nwait 0.2\npress popup_button_close.png\nwait 0.2\ndump notice.json\n"
                     "tap 73 387\nwait 0.2\ndump err.json\npress popup_button_ok.png\nwait 0.2\ndump ok.json"),
            0);
  // The guide shows that the food is waiting to be placed. Without it, buttons that are off would
  // prove nothing about the popups.
  ASSERT_FALSE(childTagged(farm.dump("bought.json"), kFoodGuide).is_null());
  EXPECT_FALSE(childTagged(farm.dump("err.json"), kErrPop).is_null());
  for (const char* name : {"bought.json", "notice.json", "ok.json"})
    EXPECT_FALSE(childTagged(farm.dump(name), kFoodButtons)["enabled"].get<bool>()) << name;
}

// State 3 is the tallying: the event button must be missing altogether, while states 2 and 4 in
// the tests above show it.
TEST(EventStage, NoButtonWhileTallying) {
  NoticeFarm farm;
  farm.eventState("3");
  farm.settings(FarmData::kClock);
  ASSERT_EQ(farm.run("dump farm.json"), 0);
  EXPECT_TRUE(childTagged(farm.dump("farm.json"), kEventButton).is_null());
}

}  // namespace
