/*
 * Plays the pig shipment scene by script against fixed server answers and checks what the player
 * sees, what is sent and what is stored. A test writes the settings, hands over a pig, lays out
 * the answers by path and then runs the script, in that order, since the run works from all three.
 * The script leaves JSON dumps of the node tree and the settings, while requests, sounds, scene
 * changes and share boxes are collected as events. Pig records are read directly once the script
 * has stopped, so they show the state at that point and not at an earlier dump.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "ShipmentStage.h"
#include "engine/network/HttpClient.h"
#include "engine/scene/Director.h"
#include "server/ErrPop.h"
#include "server/HttpLoading.h"
#include "shipment/PigByeLayer.h"
#include "shipment/RankingView.h"
#include "shipment/ShipmentRecord.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

using nlohmann::json;

constexpr int kErrPop = ErrPop::kTag;
constexpr int kLoading = HttpLoading::kTag;
// The ranking answers below contain a row with this number, and that row is the player's own.
constexpr int kOwner = 42;
// Breed 1 lives 4 hours: 70 % is 10080 s, so at 12:00:00 this arrival is exactly 70 % old.
constexpr const char* kExactlySeventy = "2026-05-10 09:12:00";
// The age is 10081 s at 12:00:00, one second past the limit. Growth must be above 70 %, so the
// pair of arrivals pins the comparison from both sides.
constexpr const char* kOneSecondOlder = "2026-05-10 09:11:59";
// Must stay above kClockOk, which copies it: the constants of one file are initialised from top to
// bottom.
const std::string kServerNow = ShipmentStage::utcAfter(ShipmentStage::kClock, 0);  // Tokyo time
// Ten entries parted by spaces. Ten meals add 1000 points, so breed 1 at 146 kg fetches 1690 with
// this text and 690 with an empty one.
const std::string kTenMeals = "1 1 1 1 1 1 1 1 1 1";

json owner(bool event = false) {
  return {{"ownerNo", kOwner}, {"owner", "Taro"}, {"isSound", true}, {"isEvent", event}, {"eventStatus", 0}};
}

// Builds the answer table for a run in which the clock works. The entries of extra are written
// last, so one with the path of a default would replace it; without extra the loop does nothing.
json answersWith(const json& bye, const json& extra = json::object()) {
  json table = {{"pig/ntimer.php", {{"status", 200}, {"body", kServerNow}}}, {"pig/bye.php", bye}};
  for (const auto& [path, answer] : extra.items()) table[path] = answer;
  return table;
}

// Five of the six fields come back on the result screen: weight rank 3, price rank 0 (hidden), 25
// points in total, and owner rank 12 of 3456. The 25 is deliberately unrelated to the price of
// 1690, which shows whether the counter follows the server or the game's own sum.
const json kByeOk = {{"status", 200}, {"body", "17,3,0,25,12,3456"}};

// Through the farewell: answered, departed, popup shown (3.5 s), points credited.
const std::string kToFarewell =
    "wait 2\n"
    "dump departing.json\n"
    "wait 2\n"
    "dump farewell.json\n"
    "settings farewell-settings.json\n";

class ShipmentScene : public ::testing::Test {
 protected:
  std::string sceneOf(const json& dump) const { return dump.value("scene", ""); }
  // Names in the order the events were recorded, so back() is the scene the player ended in.
  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const auto& e : stage_.events("scene")) out.push_back(e.value("name", ""));
    return out;
  }
  // The result is a null json when the dump holds no popup, and the tests use that for presence as
  // well as absence.
  json errPopOf(const json& dump) const { return findTagged(dump, kErrPop); }
  // Gives the exact number of requests, so a check against 1 also catches a report that is sent
  // twice.
  long countPath(const std::string& path) const {
    const auto paths = stage_.requestPaths();
    return std::count(paths.begin(), paths.end(), path);
  }

  // GoogleTest builds a new fixture object for each test, so events and dumps start from a fresh
  // stage.
  ShipmentStage stage_;
};

// --- Growth check and refusals --------------------------------------------------

TEST_F(ShipmentScene, PigExactlyAtSeventyPercentIsRefusedWithCode5AndStaysAlive) {
  stage_.settings(owner());
  // The third argument is the weight above 120 kg: 26 makes 146 kg, and 0 makes 120 kg in the test
  // of the special breeds. The returned number identifies the pig in the store and in the
  // settings.
  const int no = stage_.handOver(kExactlySeventy, 1, 26, kTenMeals);
  // The report would be accepted if it were sent, so only the growth check can hold the pig back
  // here.
  stage_.answers(answersWith(kByeOk));
  ASSERT_EQ(stage_.run("wait 0.5\ndump refused.json\npress popup_button_ok.png\nwait 0.2\nsettings after.json\n"), "");

  const json popup = errPopOf(stage_.output("refused.json"));
  ASSERT_FALSE(popup.is_null());
  EXPECT_EQ(labelTexts(popup), (std::vector<std::string>{"育成時間エラー", "この豚は所定時間まで\n出荷が行えません"}));
  // The loading sign has to be gone by the time the popup stands, although the shipment ended
  // early.
  EXPECT_TRUE(findTagged(stage_.output("refused.json"), kLoading).is_null());
  EXPECT_EQ(countPath("pig/bye.php"), 0);
  EXPECT_EQ(Util::getPigData(no)->isAlive, 1);
  const json after = stage_.output("after.json");
  // A refusal keeps the hand-over keys, so the same pig can still be shipped later. A missing key
  // would read as 0 and fail.
  EXPECT_EQ(after.value("pigNo_key", 0), no);
  EXPECT_EQ(after.value("pigType_key", 0), 1);
  EXPECT_EQ(scenes().back(), "GameLayer stand-in");
}

// One way for the exchange to fail. The two answers are served for the clock and the report;
// reported tells whether the scene gets far enough to send the report, which it does only after a
// usable clock answer.
struct FailureCase {
  const char* what;
  json ntimer;
  json bye;
  std::string title;  // Japanese
  bool reported;
};

// Keeps the stage and helpers of ShipmentScene and adds GetParam(), so one test body runs once for
// each row of the table below.
class ShipmentFailure : public ShipmentScene, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShipmentFailure, StoresNothingAndTheOkButtonReturnsToTheFarmWithThePigAlive) {
  const FailureCase& c = GetParam();
  stage_.settings(owner());
  // Old enough by one second, so the growth check passes whenever the clock is readable and the
  // failure can come only from the answers.
  const int no = stage_.handOver(kOneSecondOlder, 1, 26, kTenMeals);
  stage_.answers({{"pig/ntimer.php", c.ntimer}, {"pig/bye.php", c.bye}});
  // The second dump is taken 5 s into the run. A farewell is up after about 3.5 s, so one started
  // by mistake behind the popup would be visible by then.
  ASSERT_EQ(stage_.run("wait 1\ndump failed.json\nwait 4\ndump still.json\npress popup_button_ok.png\nwait 0.2\n"
                       "settings after.json\n"),
            "");
  const json popup = errPopOf(stage_.output("failed.json"));
  ASSERT_FALSE(popup.is_null()) << c.what;
  EXPECT_EQ(labelTexts(popup).front(), c.title) << c.what;
  // Exactly one request is expected in the reported cases: the scene must not repeat a failed
  // report by itself while the popup waits.
  EXPECT_EQ(countPath("pig/bye.php"), c.reported ? 1 : 0) << c.what;
  // No departure, no farewell behind the popup.
  EXPECT_TRUE(findTagged(stage_.output("still.json"), PigByeLayer::kByePopTag).is_null()) << c.what;
  const auto pig = Util::getPigData(no);
  // The departure, its time and its price belong together. If one of them were stored after a
  // failure, the farm would hold a pig that is half shipped.
  EXPECT_EQ(pig->isAlive, 1) << c.what;
  EXPECT_EQ(pig->shipment, "") << c.what;
  EXPECT_EQ(pig->price, 0) << c.what;
  const json after = stage_.output("after.json");
  EXPECT_EQ(after.value("pigNo_key", 0), no) << c.what;
  EXPECT_EQ(after.value("point_key", 0), 0) << c.what;
  // Looks for the key itself and not for a value, because even an empty entry left behind would be
  // wrong after a failure.
  EXPECT_FALSE(after.contains("bye_pending")) << c.what;
  EXPECT_EQ(scenes().back(), "GameLayer stand-in") << c.what;
}

const json kClockOk = {{"status", 200}, {"body", kServerNow}};

// Three titles cover the eight cases: status -1 is a lost connection, the body -9999 is
// maintenance even with status 200, and other unusable answers count as a crowded server. The last
// row has six fields like a good answer, so it passes a check of the count and must be rejected
// for its text. The clock rows carry a good report answer to show that the clock alone stops them.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShipmentFailure,
    ::testing::Values(
        FailureCase{"no connection for the clock", {{"status", -1}}, kByeOk, "通信に失敗しました", false},
        FailureCase{"clock in maintenance", {{"status", 200}, {"body", "-9999"}}, kByeOk, "メンテナンス中です", false},
        FailureCase{"clock unreadable", {{"status", 200}, {"body", "soon"}}, kByeOk, "只今込み合ってます", false},
        FailureCase{"report without connection", kClockOk, {{"status", -1}}, "通信に失敗しました", true},
        FailureCase{
            "report refused by the server", kClockOk, {{"status", 500}, {"body", ""}}, "只今込み合ってます", true},
        FailureCase{
            "report in maintenance", kClockOk, {{"status", 200}, {"body", "-9999"}}, "メンテナンス中です", true},
        FailureCase{
            "report answer too short", kClockOk, {{"status", 200}, {"body", "17,3,0"}}, "只今込み合ってます", true},
        FailureCase{"report answer not numbers",
                    kClockOk,
                    {{"status", 200}, {"body", "<html>,a,b,c,d,e"}},
                    "只今込み合ってます",
                    true}));

// --- A shipment -------------------------------------------------------------------

TEST_F(ShipmentScene, OneSecondOlderShipsCreditsThePriceAndClearsTheHandOver) {
  stage_.settings(owner());
  // An age of 2 h 48 min 1 s just passes the growth check and later appears as a duration without
  // its seconds.
  const int no = stage_.handOver(kOneSecondOlder, 1, 26, kTenMeals);  // 146 kg, 10 meals
  stage_.answers(answersWith(kByeOk));
  // Dumps fall at 2 s (departing) and 4 s (farewell), then 0.1 s and 3.1 s after the farewell is
  // closed. The counter is still running at the first of the last two and finished at the second.
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 0.1\ndump result.json\n"
                                     "wait 3\ndump counted.json\npress sns02_1.png\npress popup_button_return.png\n"
                                     "wait 0.2\n"),
            "");

  // The report: the clock first, then the shipment with the pig's own figures.
  const auto http = stage_.events("http");
  // Stops the test when the number differs, because http[0] and http[1] are read without another
  // check. Two requests also mean that no ranking is loaded before the player asks for it.
  ASSERT_EQ(http.size(), 2u);
  EXPECT_EQ(http[0].value("path", ""), "pig/ntimer.php");
  EXPECT_EQ(http[0].value("tag", ""), "request wrongcheck");
  const std::string clockBody = http[0].value("body", "");
  // Guards the fixed positions below. "&owner=42&cash=" takes places 0 to 14, the digit is at 15
  // and "&token=" begins at 16.
  ASSERT_GE(clockBody.size(), 17u);
  EXPECT_EQ(clockBody.substr(0, 15), "&owner=42&cash=");
  // The digit may differ between runs, so any one is accepted, but it must be a single one or
  // "&token=" would not begin at 16.
  EXPECT_TRUE(clockBody[15] >= '0' && clockBody[15] <= '9');
  EXPECT_EQ(clockBody.substr(16, 7), "&token=");
  EXPECT_EQ(http[1].value("tag", ""), "request byeSend");
  // The form encoding turns a space into %20 and a colon into %3A. What follows "rand=" is left
  // open, and so is anything between the three pieces; within a piece the order of the fields is
  // fixed.
  const std::string body = http[1].value("body", "");
  // 600 maxPrice x 1.15 at 146 kg = 690, plus 1000 for ten meals.
  for (const std::string& field :
       {"&pigNo=" + std::to_string(no), std::string("&arrival=2026-05-10%2009%3A11%3A59"),
        std::string("&bType=1&nType=3&weight=146&food=1%201%201%201%201%201%201%201%201%201"),
        std::string("&price=1690&owner=42&rand=")})
    EXPECT_NE(body.find(field), std::string::npos) << field << " in " << body;

  // Departing: the pig's picture drives off, nothing credited yet.
  const json departing = stage_.output("departing.json");
  // Taken 2 s into the run: the picture is there and the farewell popup is not, which fixes the
  // order of the two.
  EXPECT_FALSE(findTagged(departing, PigByeLayer::kPigTag).is_null());
  EXPECT_TRUE(findTagged(departing, PigByeLayer::kByePopTag).is_null());
  // Read after the whole script and not at the departing dump. That the record is written before
  // the points are credited is checked in the test that replaces the scene early.
  const auto pig = Util::getPigData(no);
  EXPECT_EQ(pig->isAlive, 0);
  EXPECT_EQ(pig->price, 1690);
  // Compared to the minute only, since the second depends on how far the run had got when the
  // record was written.
  EXPECT_EQ(pig->shipment.substr(0, 16), "2026-05-10 12:00");

  // Farewell: the breed name and a line; points risen by the price, keys emptied.
  const json farewell = findTagged(stage_.output("farewell.json"), PigByeLayer::kByePopTag);
  ASSERT_FALSE(farewell.is_null());
  const auto texts = labelTexts(farewell);
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0], "ピンク豚");
  const json settings = stage_.output("farewell-settings.json");
  EXPECT_EQ(settings.value("point_key", 0), 1690);
  // The keys stay in the file with an empty text. They are read with [] because value() with a
  // number as default throws when it finds a text.
  EXPECT_EQ(settings["pigNo_key"], "");
  EXPECT_EQ(settings["pigType_key"], "");
  EXPECT_EQ(settings.value("virgin_1", false), true);
  EXPECT_FALSE(settings.contains("bye_pending"));

  // Result rows: weight rank shown, price rank (0) hidden; counter ends on the server's total.
  const json result = findTagged(stage_.output("result.json"), PigByeLayer::kResultTag);
  ASSERT_FALSE(result.is_null());
  // The duration comes from 10081 s, which is 2 h 48 min and one second that is dropped. The ranks
  // 3 and 12/3456 come from the server's answer, the 1690pt from the game's own price.
  const auto rows = labelTexts(result);
  for (const char* row : {"ピンク豚", "飼育時間：", "2時間48分", "エサやり回数：", "10回", "体重：", "146kg",
                          "全国：3位", "価格：", "1690pt", "総出荷ポイント：　", "全国：12位（12/3456）"})
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
  // A rank of 0 means that there is no rank to show, so the label must be missing altogether and
  // not read as place 0.
  EXPECT_TRUE(findTagged(result, PigByeLayer::kPriceRankTag).is_null());
  // Ten meals bring the feed badge. The event badge stays away because owner() leaves the event
  // off.
  EXPECT_FALSE(findTagged(result, PigByeLayer::kFeedBadgeTag).is_null());
  EXPECT_TRUE(findTagged(result, PigByeLayer::kEventBadgeTag).is_null());
  // The search starts inside the result node, so only the counter of that screen can match. It
  // ends on 25, the fourth field of the answer, and not on the 1690 just earned.
  EXPECT_EQ(findTagged(findTagged(stage_.output("counted.json"), PigByeLayer::kResultTag), PigByeLayer::kCounterTag)
                .value("text", ""),
            "25pt");

  // Share, then back to the farm.
  const auto boxes = stage_.events("messagebox");
  // The stage records a share as a message box. One press must give one box, and the index below
  // depends on it.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].value("title", ""), "twitter");
  EXPECT_EQ(boxes[0].value("text", ""), "【ホグマイア】ピンク豚を146kgに育てあげました♩ #hogmire");
  EXPECT_EQ(scenes().back(), "GameLayer stand-in");
}

TEST_F(ShipmentScene, WithSoundOffNothingPlays) {
  json settings = owner();
  // Only this setting differs from the test with sound, so a sound heard here comes from code that
  // does not look at it.
  settings["isSound"] = false;
  stage_.settings(settings);
  stage_.handOver(kOneSecondOlder, 1, 26, kTenMeals);
  stage_.answers(answersWith(kByeOk));
  // Runs on for 3 s after the farewell, past the counter and the jingles, so the silent result
  // screen is covered too.
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 3\n"), "");
  EXPECT_TRUE(stage_.events("sound").empty());
  EXPECT_TRUE(stage_.events("music").empty());
  // The shipment itself went through.
  EXPECT_EQ(stage_.output("farewell-settings.json").value("point_key", 0), 1690);
}

TEST_F(ShipmentScene, WithSoundOnTheDepartureMusicAndTheJinglesPlay) {
  stage_.settings(owner());
  stage_.handOver(kOneSecondOlder, 1, 26, kTenMeals);
  stage_.answers(answersWith(kByeOk));
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 3\n"), "");
  const auto music = stage_.events("music");
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0].value("name", ""), "dona3.mp3");
  // The default is true, so an event without the field fails as well as one that loops.
  EXPECT_EQ(music[0].value("loop", true), false);
  long jingles = 0;
  // The comparison binds tighter than +=, so each matching event adds 1 and each other one 0.
  for (const auto& e : stage_.events("sound")) jingles += e.value("name", "") == "jyaan.mp3";
  EXPECT_EQ(jingles, 2);  // the feed bonus and the owner rank line
  EXPECT_FALSE(stage_.events("music_stop").empty());
}

TEST_F(ShipmentScene, SceneReplacedBeforeTheFarewellStillPaysOnce) {
  stage_.settings(owner());
  const int no = stage_.handOver(kOneSecondOlder, 1, 26, "");
  stage_.answers(answersWith(kByeOk));
  // Stops between the departure and the farewell: the pig is already recorded as shipped while its
  // points are still owed. A change to the order of these writes shows up in the next two checks.
  ASSERT_EQ(stage_.run("wait 2\nsettings before.json\n"), "");
  EXPECT_EQ(stage_.output("before.json").value("point_key", 0), 0);
  EXPECT_EQ(Util::getPigData(no)->isAlive, 0);
  // Leaving the scene has to settle the debt, because the farewell that would have paid is never
  // reached.
  stage_.leave();
  // No meals were given, so the price is 600 x 1.15 = 690 without the bonus.
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 690);
  EXPECT_EQ(scenes().back(), "IntroLayer stand-in");
  // Finishing again, as the next visit does, changes nothing.
  ShipmentRecord::recover();
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 690);
}

TEST_F(ShipmentScene, SceneReplacedBeforeTheServerTimeCameSendsNoReportAndKeepsThePig) {
  stage_.settings(owner());
  const int no = stage_.handOver(kOneSecondOlder, 1, 26, "");
  stage_.answers(answersWith(kByeOk));
  // Slightly more than one frame of 1/60 s (0.0167 s), enough for the clock request to go out but
  // not for its answer to be handled.
  ASSERT_EQ(stage_.run("wait 0.017\n"), "");
  ASSERT_EQ(countPath("pig/ntimer.php"), 1);
  // The answer has to be in before the scene goes; otherwise the test would depend on the speed of
  // the network thread and might never have a late answer to deliver.
  eng::HttpClient::shared().waitUntilArrived(std::chrono::seconds(30));
  stage_.leave();
  eng::HttpClient::shared().waitUntilArrived(std::chrono::seconds(30));
  // One more frame lets anything still queued be delivered. An answer that reached the departed
  // scene and sent a report would be counted on the next line.
  eng::Director::shared().mainLoop(1.0f / 60);
  EXPECT_EQ(countPath("pig/bye.php"), 0);
  EXPECT_EQ(Util::getPigData(no)->isAlive, 1);
  EXPECT_EQ(Settings::get(SettingsKeys::pigNo_key), no);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 0);
}

// A restart can replace the scene while the report is out; the answer still comes to
// it, after the start-up has already finished what was pending.
TEST_F(ShipmentScene, SceneReplacedWhileTheReportIsOutPaysWhenTheAnswerComes) {
  stage_.settings(owner());
  const int no = stage_.handOver(kOneSecondOlder, 1, 26, "");
  stage_.answers(answersWith(kByeOk));
  // Slightly more than two frames (0.0333 s): the clock is asked in the first, and its answer
  // leads to the report in the second.
  ASSERT_EQ(stage_.run("wait 0.034\n"), "");
  ASSERT_EQ(countPath("pig/bye.php"), 1);
  ASSERT_EQ(Util::getPigData(no)->isAlive, 1);  // not answered yet
  eng::HttpClient::shared().waitUntilArrived(std::chrono::seconds(30));
  stage_.leave();  // the scene goes first, then the answer is delivered
  // Unlike a late clock answer, a late report answer must still be acted on: the server has
  // counted the pig, so dropping the answer would lose the player's points.
  EXPECT_EQ(Util::getPigData(no)->isAlive, 0);
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 690);
  // With nothing left pending, the recover() below has nothing to pay, and the points stay at 690
  // instead of reaching 1380.
  EXPECT_FALSE(ShipmentRecord::pending());
  ShipmentRecord::recover();
  EXPECT_EQ(Settings::get(SettingsKeys::point_key), 690);
}

TEST_F(ShipmentScene, CounterShowsTheStepValuesWithTheCoinSoundUntilItEnds) {
  stage_.settings(owner());
  stage_.handOver(kOneSecondOlder, 1, 26, "");
  stage_.answers(answersWith(kByeOk));
  std::string script = kToFarewell + "press popup_button_close.png\n";
  // The dumps are 0.05 s apart, the same as the counter's step, so no value is skipped. Sixteen of
  // them cover 0.75 s, a little more than the 0.65 s the counter needs.
  for (int i = 0; i < 16; ++i) script += "dump c" + std::to_string(i) + ".json\nwait 0.05\n";
  ASSERT_EQ(stage_.run(script), "");
  std::vector<std::string> shown;
  for (int i = 0; i < 16; ++i) {
    const json result = findTagged(stage_.output("c" + std::to_string(i) + ".json"), PigByeLayer::kResultTag);
    const std::string value = findTagged(result, PigByeLayer::kCounterTag).value("text", "");
    // Folds repeated values, which leaves 13 of the 16 dumps. Only the order of the values is
    // compared and not how often each was caught.
    if (shown.empty() || shown.back() != value) shown.push_back(value);
  }
  // Up to the total of 25 the steps shrink: one of 10, one of 5, then ten of 1.
  EXPECT_EQ(shown, (std::vector<std::string>{"0pt", "10pt", "15pt", "16pt", "17pt", "18pt", "19pt", "20pt", "21pt",
                                             "22pt", "23pt", "24pt", "25pt"}));
  // Coins at 0, 0.1 and so on to 0.6 s make seven. The script runs until 0.8 s, so a coin that
  // sounds after the end would be counted too.
  long coins = 0;
  for (const auto& e : stage_.events("sound")) coins += e.value("name", "") == "coin.mp3";
  // 13 values for 0.65 s, a coin every 0.1 s from the start.
  EXPECT_EQ(coins, 7);
}

// The parameter is the breed number. Both breeds may be shipped at any age above the one minute
// used here, far below the 70 % asked of breed 1.
class OldAndSickPigs : public ShipmentScene, public ::testing::WithParamInterface<int> {};

TEST_P(OldAndSickPigs, ShipYoungAndGoStraightBackToTheFarmFromTheFarewell) {
  stage_.settings(owner());
  const int no = stage_.handOver("2026-05-10 11:59:00", GetParam(), 0, "");  // one minute old, 120 kg
  stage_.answers(answersWith(kByeOk));
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 0.2\n"), "");
  EXPECT_EQ(Util::getPigData(no)->isAlive, 0);
  // Both special breeds weigh in below 125 kg: 0.6 of their highest price.
  const int price = GetParam() == 900 ? 180 : 60;
  EXPECT_EQ(stage_.output("farewell-settings.json").value("point_key", 0), price);
  EXPECT_EQ(scenes().back(), "GameLayer stand-in");
  // No result scene may be entered even for a moment, which a look at the last scene alone would
  // not reveal.
  for (const auto& e : stage_.events("scene")) EXPECT_NE(e.value("name", ""), "result");
  EXPECT_TRUE(findTagged(stage_.output("farewell.json"), PigByeLayer::kResultTag).is_null());
}

INSTANTIATE_TEST_SUITE_P(Breeds, OldAndSickPigs, ::testing::Values(900, 901));

TEST_F(ShipmentScene, EventBreedDoublesDuringARunningEventAndRevealsTheFullPrice) {
  stage_.settings(owner(true));
  // Breed 55 lives 24 hours; this one is a day and a minute old, 131 kg, ten meals.
  stage_.handOver("2026-05-09 11:59:00", 55, 11, kTenMeals);
  stage_.answers(answersWith(kByeOk));
  // The two dumps are 1 s and 2.5 s after the farewell is closed, on either side of the moment
  // when the price label changes.
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 1\ndump before.json\nwait 1.5\n"
                                     "dump after.json\n"),
            "");
  EXPECT_EQ(labelTexts(findTagged(stage_.output("farewell.json"), PigByeLayer::kByePopTag))[1], "今までありがとん");
  // The full 8000 is credited at the farewell already. The 4000 shown first is only a stage of the
  // display, so the points must not be taken from the label.
  EXPECT_EQ(stage_.output("farewell-settings.json").value("point_key", 0), 8000);
  const json before = findTagged(stage_.output("before.json"), PigByeLayer::kResultTag);
  const json after = findTagged(stage_.output("after.json"), PigByeLayer::kResultTag);
  EXPECT_EQ(findTagged(before, PigByeLayer::kPriceTag).value("text", ""), "4000pt");
  EXPECT_EQ(findTagged(after, PigByeLayer::kPriceTag).value("text", ""), "8000pt");
  EXPECT_FALSE(findTagged(after, PigByeLayer::kEventBadgeTag).is_null());
}

// --- Ranking screens ------------------------------------------------------------

std::string rankAnswer(int count, int meAt) {
  // The text is the row count followed by owner, points, name and place for each row.
  // rankAnswer(25, 14) begins "25,100,9000,o0,1" and gives the player row 14, which is place 15
  // with 8986 points. The other owners start at 100 and cannot collide with kOwner.
  std::string out = std::to_string(count);
  for (int k = 0; k < count; ++k)
    out += "," + std::to_string(k == meAt ? kOwner : 100 + k) + "," + std::to_string(9000 - k) + ",o" +
           std::to_string(k) + "," + std::to_string(k + 1);
  return out;
}

TEST_F(ShipmentScene, SwipesMoveBetweenTheScreensAndEveryVisitAsksAgain) {
  stage_.settings(owner());
  stage_.handOver(kOneSecondOlder, 1, 26, "");
  // Rows of the breed list are weight, owner and name, without a place. The game works the places
  // out itself, and equal weights share one: 180, 175, 175, 170 become 1, 2, 2, 4.
  stage_.answers(answersWith(
      kByeOk, {{"pig/ranking_103.php", {{"status", 200}, {"body", "4,180,7,a,175,42,b,175,8,c,170,9,d"}}}}));
  const std::string left = "drag 250 240 100 240 0.2\nwait 0.5\n";
  const std::string right = "drag 100 240 250 240 0.2\nwait 0.5\n";
  // The first swipe ends 1.2 s after the farewell is closed and is ignored. A further 1.5 s leads
  // past the 2.5 s limit, after which the swipes go right, left, right and left, with two visits
  // to the breed list.
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 1\n" + left + "dump early.json\n" +
                       "wait 1.5\n" + right + "dump rightOnResult.json\n" + left + "dump breed.json\n" + right +
                       "dump back.json\n" + left + "wait 0.1\n"),
            "");
  // Before 2.5 s the swipe does nothing.
  EXPECT_TRUE(findTagged(stage_.output("early.json"), PigByeLayer::kRankingTag).is_null());
  EXPECT_TRUE(findTagged(stage_.output("rightOnResult.json"), PigByeLayer::kRankingTag).is_null());
  const json breed = findTagged(stage_.output("breed.json"), PigByeLayer::kRankingTag);
  ASSERT_FALSE(breed.is_null());
  const auto lines = labelTexts(findTagged(breed, RankingView::kLinesTag));
  EXPECT_EQ(lines, (std::vector<std::string>{"1位", "【180kg】", "a", "2位", "【175kg】", "b", "2位", "【175kg】", "c",
                                             "4位", "【170kg】", "d"}));
  // The player's line is red.
  const json lineNode = findTagged(breed, RankingView::kLinesTag);
  const json& own = lineNode["children"];
  // A row has three labels, so children 3 to 5 belong to the second row, which is owner 42, and
  // child 4 is its weight. Child 1 is the weight in the first row and stays black.
  EXPECT_EQ(own[4]["color"], json({255, 0, 0})) << own[4].dump();
  EXPECT_EQ(own[1]["color"], json({0, 0, 0}));
  // Back on the result screen its contents are where they were; the breed list went.
  EXPECT_TRUE(findTagged(stage_.output("back.json"), PigByeLayer::kRankingTag).is_null());
  // The default of -1 makes a missing position fail. The value must be exactly 0, so the slide has
  // to end on its target and not just near it.
  EXPECT_EQ(findTagged(stage_.output("back.json"), PigByeLayer::kResultTag).value("x", -1.0), 0.0);
  int breedRequests = 0;
  // The breed and owner lists share one path, so only the tag tells their requests apart, and it
  // must be spelled as the game sends it. The count of 2 also shows that the ignored swipes asked
  // for nothing.
  for (const auto& e : stage_.events("http")) breedRequests += e.value("tag", "") == "type rannking";
  EXPECT_EQ(breedRequests, 2);
  for (const auto& e : stage_.events("http")) {
    if (e.value("tag", "") != "type rannking") continue;
    EXPECT_EQ(e.value("body", ""), "&bType=1");
  }
}

TEST_F(ShipmentScene, OwnerRankingOpensOnTheOwnPlacePageAndTheSwitchAsksForTheTop) {
  stage_.settings(owner());
  stage_.handOver(kOneSecondOlder, 1, 26, "");
  // An array serves successive requests in turn, and its last entry goes on serving the later
  // ones. The breed list takes the empty answer, and both owner requests get the same 25 rows.
  stage_.answers(answersWith(
      kByeOk, {{"pig/ranking_103.php",  // the breed list on the way, then the owner lists
                json::array({{{"status", 200}, {"body", "0"}}, {{"status", 200}, {"body", rankAnswer(25, 14)}}})}}));
  const std::string left = "drag 250 240 100 240 0.2\nwait 0.5\n";
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 2.6\n" + left + left + "dump own.json\n" +
                       "drag 160 100 160 300 0.2\nwait 0.2\ndump page3.json\n"
                       "drag 160 100 160 300 0.2\nwait 0.2\ndump stillPage3.json\n"
                       "press rank_button01_1.png\nwait 0.5\ndump top.json\n" +
                       "drag 100 240 250 240 0.2\nwait 0.5\n"),
            "");
  const json own = findTagged(stage_.output("own.json"), PigByeLayer::kRankingTag);
  ASSERT_FALSE(own.is_null());
  const auto lines = labelTexts(findTagged(own, RankingView::kLinesTag));
  // Ten rows of three labels fill a page. The player is at place 15, so the list opens on page 2,
  // which starts at place 11 with 9000 - 10 = 8990 points.
  ASSERT_EQ(lines.size(), 30u);
  EXPECT_EQ(lines[0], "11位");
  EXPECT_EQ(lines[1], "【8990pt】");
  EXPECT_FALSE(findTagged(own, RankingView::kNextArrowTag).is_null());
  EXPECT_FALSE(findTagged(own, RankingView::kPreviousArrowTag).is_null());
  EXPECT_EQ(labelTexts(own).front(), "オーナーランキング");
  // An upward swipe turns to page 3, the last: no next arrow, and another swipe stays.
  const json page3 = findTagged(stage_.output("page3.json"), PigByeLayer::kRankingTag);
  // Page 3 holds places 21 to 25, which is five rows and 15 labels.
  EXPECT_EQ(labelTexts(findTagged(page3, RankingView::kLinesTag)).size(), 15u);
  EXPECT_TRUE(findTagged(page3, RankingView::kNextArrowTag).is_null());
  EXPECT_EQ(labelTexts(findTagged(findTagged(stage_.output("stillPage3.json"), PigByeLayer::kRankingTag),
                                  RankingView::kLinesTag))
                .size(),
            15u);
  // The switch asked for the top: owner field 1, page 1.
  std::vector<std::string> bodies;
  for (const auto& e : stage_.events("http"))
    if (e.value("tag", "") == "rank get") bodies.push_back(e.value("body", ""));
  ASSERT_EQ(bodies.size(), 2u);
  // The cut at "&t" includes the start of the next field, which proves that the owner value ends
  // there: 1 could otherwise be the start of a longer number. The rest is left open.
  EXPECT_EQ(bodies[0].substr(0, 24), "&selectRank=1&owner=42&t");
  EXPECT_EQ(bodies[1].substr(0, 23), "&selectRank=1&owner=1&t");
  const json top = findTagged(stage_.output("top.json"), PigByeLayer::kRankingTag);
  // The rows are the same as at the opening, yet the list starts at place 1. The page therefore
  // follows from what was asked for and not from where the player's row lies.
  EXPECT_EQ(labelTexts(findTagged(top, RankingView::kLinesTag))[0], "1位");
  EXPECT_FALSE(findTagged(top, PigByeLayer::kSwitchTag).is_null());
}

TEST_F(ShipmentScene, EmptyRankingDrawsNoLinesAndNoArrowsAndAFailedOneReturnsToTheFarm) {
  stage_.settings(owner());
  stage_.handOver(kOneSecondOlder, 1, 26, "");
  // A count of 0 is a valid answer and leaves an empty list, while status 500 is a failure and
  // raises the popup. The first goes to the breed list, the second to the owner list.
  stage_.answers(answersWith(
      kByeOk, {{"pig/ranking_103.php", json::array({{{"status", 200}, {"body", "0"}}, {{"status", 500}}})}}));
  const std::string left = "drag 250 240 100 240 0.2\nwait 0.5\n";
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 2.6\n" + left + "dump empty.json\n" + left +
                       "dump failed.json\npress popup_button_ok.png\nwait 0.2\n"),
            "");
  const json empty = findTagged(stage_.output("empty.json"), PigByeLayer::kRankingTag);
  ASSERT_FALSE(empty.is_null());
  // No rows: the panel says there are no entries yet (the stage plays in Japanese).
  EXPECT_EQ(labelTexts(findTagged(empty, RankingView::kLinesTag)), std::vector<std::string>{"まだ登録がありません"});
  EXPECT_TRUE(findTagged(empty, RankingView::kNextArrowTag).is_null());
  EXPECT_TRUE(findTagged(empty, RankingView::kPreviousArrowTag).is_null());
  const json failed = stage_.output("failed.json");
  EXPECT_FALSE(errPopOf(failed).is_null());
  // The ranking node may exist, but it must not show lines behind the popup. findTagged is given
  // its own result here, so it has to accept a null node.
  EXPECT_TRUE(findTagged(findTagged(failed, PigByeLayer::kRankingTag), RankingView::kLinesTag).is_null());
  EXPECT_EQ(scenes().back(), "GameLayer stand-in");
}

}  // namespace

namespace {

// The farewell, the result screen and the share text each show a split breed name their own way.
TEST_F(ShipmentScene, SplitBreedNameOnTwoLinesJoinedOnTheResultAndWholeInTheShareText) {
  stage_.settings(owner());
  // 48 of 52 hours is about 92 %, well past the 70 % limit. The weight is 120 + 15 kg.
  stage_.handOver("2026-05-08 12:00:00", 48, 15, "");  // 48 of its 52 hours, 135 kg
  stage_.answers(answersWith(kByeOk));
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 0.1\ndump result.json\npress sns03_1.png\n"),
            "");
  EXPECT_EQ(labelTexts(findTagged(stage_.output("farewell.json"), PigByeLayer::kByePopTag)).front(),
            "トリュフ\nハンター");
  EXPECT_EQ(labelTexts(findTagged(stage_.output("result.json"), PigByeLayer::kResultTag)).front(), "トリュフハンター");
  const auto boxes = stage_.events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].value("title", ""), "line");
  // One name in three forms: a line break in the farewell, no gap on the result screen, and a
  // slash in the share text.
  EXPECT_EQ(boxes[0].value("text", ""), "【ホグマイア】トリュフ/ハンターを135kgに育てあげました♩ #hogmire");
  EXPECT_EQ(stage_.output("farewell-settings.json").value("point_key", 0), 6000);
}

class EnglishShipment : public ::testing::Test {
 protected:
  // The language is handed to the stage when it is built, so the English run needs a fixture of
  // its own and cannot switch the Japanese one.
  ShipmentStage stage_{"en"};
};

TEST_F(EnglishShipment, QuotedFarewellEnglishRowsAndShareText) {
  stage_.settings(owner());
  stage_.handOver(kOneSecondOlder, 1, 26, kTenMeals);
  stage_.answers(answersWith(kByeOk));
  ASSERT_EQ(stage_.run(kToFarewell + "press popup_button_close.png\nwait 2.5\ndump result.json\npress sns01_1.png\n"),
            "");
  const auto farewell = labelTexts(findTagged(stage_.output("farewell.json"), PigByeLayer::kByePopTag));
  ASSERT_EQ(farewell.size(), 2u);
  EXPECT_EQ(farewell[0], "Pink Pig");
  // The two quotes and at least one character between them. The check also keeps front() and
  // back() from being called on an empty text, which is undefined.
  ASSERT_GE(farewell[1].size(), 3u);
  EXPECT_EQ(farewell[1].front(), '"');
  EXPECT_EQ(farewell[1].back(), '"');
  const auto rows = labelTexts(findTagged(stage_.output("result.json"), PigByeLayer::kResultTag));
  // The figures match the Japanese run, including the dropped second of the duration. Only the
  // wording and the order within the rank label change, and the brackets remain full-width.
  for (const char* row : {"Duration:", "2h48m", "No. of Feeds:", "10 times", "Weight:", "Ranking:3",
                          "Price:", "Total Points Earned:", "Ranking:12（12/3456）"})
    EXPECT_NE(std::find(rows.begin(), rows.end(), row), rows.end()) << row;
  const auto boxes = stage_.events("messagebox");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].value("title", ""), "facebook");
  EXPECT_EQ(boxes[0].value("text", ""), "【Hogmire】You raised Pink Pig to 146kg! #hogmire");
}

}  // namespace
