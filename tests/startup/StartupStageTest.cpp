/*
 * Plays whole starts of the game through StageRun, from a script of waits, typing and button
 * presses and a table of canned server answers by path. Afterwards a test reads back the scenes
 * passed, the requests sent, dumps of the screen, the settings and the database file. Runs in one
 * test share the fixture's data folder, so a second StageRun acts as a later start of the same
 * installation. Answers and settings have to be in place before run() is called.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "PreparedData.h"
#include "SettingsValues.h"
#include "StageRun.h"
#include "engine/base/FileUtils.h"
#include "server/ErrPop.h"
#include "server/HttpLoading.h"
#include "server/OwnerToken.h"
#include "shell/IntroLayer.h"
#include "store/GameDb.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

using nlohmann::json;

constexpr int kPrompt = IntroLayer::kPromptTag;
constexpr int kOkMenu = IntroLayer::kOkMenuTag;
constexpr int kLoading = HttpLoading::kTag;
constexpr int kErrPop = ErrPop::kTag;
const json kRed = {255, 0, 0};

// First-start script, one command to a line. NAME is a placeholder for registerAs to replace, and
// after.json is the name later handed to run.dump.
const std::string kRegister =
    "wait 0.5\n"
    "type NAME\n"
    "press popup_button_ok.png\n"
    "wait 2\n"
    "dump after.json\n"
    "settings settings.json\n";

// Replaces the four letters of NAME, once. The script must contain them, since replace throws when
// find gives npos. A line break in the name would split the command.
std::string registerAs(const std::string& name) {
  std::string script = kRegister;
  script.replace(script.find("NAME"), 4, name);
  return script;
}

// Waits long enough for the whole chain and the hand-over, then looks.
const std::string kLaterStart =
    "wait 4\n"
    "dump after.json\n"
    "settings settings.json\n";

// Opens read-only so that looking can neither create nor change the database. A missing file, a
// bad statement, no row and NULL come back alike as an empty string, so a comparison with the
// expected text simply fails.
std::string sqlScalar(const std::string& dbPath, const std::string& sql) {
  sqlite3* db = nullptr;
  std::string out;
  if (sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW) {
      // The text belongs to the statement and is gone after finalize, so it is copied into `out`
      // first.
      const unsigned char* text = sqlite3_column_text(st, 0);
      out = text ? reinterpret_cast<const char*>(text) : "";
    }
    // Before the close: sqlite3_close refuses with SQLITE_BUSY while a statement is open. A null
    // statement, left by a failed prepare, is allowed here.
    sqlite3_finalize(st);
  }
  // Needed even when the open failed, as SQLite usually hands out a handle then too.
  sqlite3_close(db);
  return out;
}

// Compares whole paths, so counting pig/event_result.php does not take in pig/event_result2.php.
long count(const std::vector<std::string>& paths, const std::string& path) {
  return std::count(paths.begin(), paths.end(), path);
}

class StartupStage : public ::testing::Test {
 protected:
  std::string data() const { return data_.str(); }
  // The leading :: reaches the free function; without it the name would find this member, which
  // does not take two arguments.
  void writeSettings(const json& values) const { ::writeSettings(data(), values); }
  std::string dbPath() const { return (data_.path() / "app_data.db").string(); }

  // A table for a registered owner's start at local time `clock`: the server's clock
  // `deviceAhead` seconds behind the device's, an empty paper, no gift, event `event`.
  static json laterStartAnswers(const std::string& clock, double deviceAhead = 0, const std::string& event = "1") {
    // The 1 allows for a second between start and answer: deviceAhead 1800 gives a server text
    // 1799 seconds before `clock`. The default event "1" means no event, so no result requests
    // follow.
    return {{"pig/ntimer.php", {{"status", 200}, {"body", utcAfter(clock, 1 - deviceAhead)}}},
            {"pig/news.php", {{"status", 200}, {"body", "0,0,0,0,0"}}},
            {"pig/notice_and_new.php", {{"status", 200}, {"body", "0"}}},
            {"pig/owabi.php", {{"status", 200}, {"body", "0"}}},
            {"pig/adChange.php", {{"status", 200}, {"body", event}}}};
  }

  // Outlives the StageRun objects of a test, which is how one start finds what the one before it
  // saved.
  TempDir data_;
};

// --- First start ------------------------------------------------------------

TEST_F(StartupStage, FirstStartRegistersTheTypedNameAndLandsOnTheFarm) {
  StageRun run(data(), "ja");
  // A registration answer is the owner number and, after a comma, the token.
  run.answers({{"pig/owners.php", {{"status", 200}, {"body", "42,tok-Secret9"}}}});
  ASSERT_EQ(run.run(registerAs("ぶたのすけ")), 0);

  EXPECT_EQ(run.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
  const json settings = run.settings();
  EXPECT_EQ(settings["ownerNo"], 42);
  EXPECT_EQ(settings["owner"], "ぶたのすけ");
  EXPECT_EQ(settings["point_key"], 3000);
  EXPECT_EQ(settings["login_count"], 1);
  EXPECT_EQ(settings["login_time"], "2026-05-10 12:00:00");
  EXPECT_EQ(settings["isSound"], true);
  EXPECT_EQ(settings["isPush"], true);
  // value() with a default copes with a missing key, so the check fails instead of throwing.
  EXPECT_FALSE(settings.value("tamper_seal", "").empty());

  const auto http = run.http();
  // Registration is the single request of a first start: neither the clock nor the rest of the
  // chain is asked. ASSERT, because http[0] is read next.
  ASSERT_EQ(http.size(), 1u);
  EXPECT_EQ(http[0]["path"], "pig/owners.php");
  EXPECT_EQ(http[0]["tag"], "send name");
  const std::string body = http[0]["body"];
  EXPECT_EQ(body.rfind("&uuid=", 0), 0u) << body;
  // The name travels percent-encoded byte by byte: ぶ is E3 81 B6 in UTF-8, so five characters
  // become fifteen %XX groups.
  EXPECT_NE(body.find("&owner=%E3%81%B6%E3%81%9F%E3%81%AE%E3%81%99%E3%81%91&friend=0"), std::string::npos) << body;

  // The master tables are filled from the Japanese files.
  EXPECT_GT(std::stoi(sqlScalar(dbPath(), "SELECT COUNT(*) FROM pig_about")), 70);
  EXPECT_EQ(sqlScalar(dbPath(), "SELECT name FROM pig_about WHERE pNo = 1"), "ピンク豚");

  // The token is kept for this user only and appears nowhere else.
  struct stat info {};
  ASSERT_EQ(stat((data_.path() / "owner_token").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  EXPECT_EQ(run.eventText().find("tok-Secret9"), std::string::npos);
  EXPECT_EQ(settings.dump().find("tok-Secret9"), std::string::npos);
}

// A server that hands out no tokens answers the bare number: the game plays on with
// bodies that carry no token field; if a server refuses that owner after all, the
// player registers again and keeps the farm.
TEST_F(StartupStage, ABareRegistrationAnswerPlaysWithoutTokenUntilAServerRefusesIt) {
  StageRun first(data(), "ja");
  first.answers({{"pig/owners.php", {{"status", 200}, {"body", "7"}}}});
  ASSERT_EQ(first.run(registerAs("ぶたのすけ")), 0);
  EXPECT_EQ(first.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));

  StageRun later(data(), "ja");
  later.answers(laterStartAnswers(StageRun::kClock));
  ASSERT_EQ(later.run(kLaterStart), 0);
  EXPECT_EQ(later.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
  ASSERT_FALSE(later.http().empty());
  // The token field is absent altogether, not sent empty.
  EXPECT_EQ(later.http()[0]["body"], "&owner=7&status=ok");

  json refused = laterStartAnswers(StageRun::kClock);
  // A 403 to the first request of the chain refuses the owner. The table also needs
  // pig/owners.php, since a new registration follows.
  refused["pig/ntimer.php"] = {{"status", 403}, {"body", ""}};
  refused["pig/owners.php"] = {{"status", 200}, {"body", "8,tok8"}};
  StageRun again(data(), "ja");
  again.answers(refused);
  // The first press closes the error popup; the commands from registerAs then type the new name
  // and press OK on the registration.
  ASSERT_EQ(again.run("wait 3\ndump lost.json\npress popup_button_ok.png\nwait 0.3\n" + registerAs("はなこ")), 0);
  const std::vector<std::string> lost = labelTexts(findTagged(again.dump("lost.json"), kErrPop));
  // front() on an empty vector is undefined, hence ASSERT.
  ASSERT_FALSE(lost.empty());
  EXPECT_EQ(lost.front(), "オーナー情報エラー");
  // IntroLayer appears once: unlike the maintenance popup, this one leads to registration without
  // starting the scene again.
  EXPECT_EQ(again.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
  EXPECT_EQ(again.settings()["ownerNo"], 8);
  EXPECT_EQ(again.settings()["owner"], "はなこ");
  EXPECT_EQ(again.settings()["point_key"], 3000);
  EXPECT_EQ(again.eventText().find("tok8"), std::string::npos);
}

struct NameCase {
  const char* label;
  // Decides which language the expected refusal is written in.
  std::string language;
  std::string name;
  std::string refusal;  // empty: accepted
};

class NameRules : public StartupStage, public ::testing::WithParamInterface<NameCase> {};

TEST_P(NameRules, RefusedNamesShowTheRedPromptAndSendNothing) {
  const NameCase& c = GetParam();
  StageRun run(data(), c.language);
  run.answers({{"pig/owners.php", {{"status", 200}, {"body", "7,t"}}}});
  ASSERT_EQ(run.run(registerAs(c.name)), 0);
  // An accepted name is judged by its one request and the stored owner; the prompt checks below
  // are for refusals.
  if (c.refusal.empty()) {
    EXPECT_EQ(run.httpPaths(), std::vector<std::string>{"pig/owners.php"});
    EXPECT_EQ(run.settings()["owner"], c.name);
    return;
  }
  // The refusal comes from the game itself, before a request goes out, although the server here
  // would accept the name.
  EXPECT_TRUE(run.http().empty());
  const json prompt = findTagged(run.dump("after.json"), kPrompt);
  EXPECT_EQ(prompt["text"], c.refusal);
  EXPECT_EQ(prompt["color"], kRed);
  // The button has to stay usable so that another name can be tried.
  EXPECT_EQ(findTagged(run.dump("after.json"), kOkMenu)["enabled"], true);
}

// The limit counts characters: ten kana are thirty bytes and pass, eleven are refused. Among the
// refused marks are the comma, the quote, control characters and the right-to-left override
// U+202E, while ¥ passes. The \x01 escape ends at た; a digit or a letter from a to f in that place
// would be read as part of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, NameRules,
    ::testing::Values(NameCase{"TenJapanese", "ja", "ぶたぶたぶたぶたぶた", ""},
                      NameCase{"ElevenJapanese", "ja", "ぶたぶたぶたぶたぶたぶ", "オーナー名は１０文字までだぞ"},
                      NameCase{"Comma", "ja", "ぶた,ぶた", "変な記号はオーナー名に使えないぞ"},
                      NameCase{"Ampersand", "en", "Pig&Co", "Don’t use weird marks in your name"},
                      NameCase{"Quote", "en", "Big\"Pig", "Don’t use weird marks in your name"},
                      NameCase{"Tab", "en", "Pig\tCo", "Don’t use weird marks in your name"},
                      NameCase{"ControlCharacter", "ja", "ぶ\x01た", "変な記号はオーナー名に使えないぞ"},
                      NameCase{"RightToLeftOverride", "en", "Pig\u202Eoc", "Don’t use weird marks in your name"},
                      NameCase{"Yen", "ja", "¥ぶた", ""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(StartupStage, NoConnectionShowsTheRedReceptionLineAndNoPopup) {
  StageRun run(data(), "ja");
  // Status -1 stands for no connection, so there is no body to give.
  run.answers({{"pig/owners.php", {{"status", -1}}}});
  ASSERT_EQ(run.run(registerAs("ぶたのすけ")), 0);
  const json after = run.dump("after.json");
  EXPECT_EQ(findTagged(after, kPrompt)["text"], "電波の良い場所に移動してくれ");
  EXPECT_EQ(findTagged(after, kPrompt)["color"], kRed);
  // In the later chain a lost connection is a popup; registration uses its own prompt line
  // instead. The loading display must be gone as well.
  EXPECT_TRUE(findTagged(after, kErrPop).is_null());
  EXPECT_TRUE(findTagged(after, kLoading).is_null());
  EXPECT_EQ(findTagged(after, kOkMenu)["enabled"], true);
  EXPECT_EQ(run.scenes(), std::vector<std::string>{"IntroLayer"});
  // The default 0 covers settings without the key: either way no owner was stored.
  EXPECT_EQ(run.settings().value("ownerNo", 0), 0);
}

// --- Later starts -------------------------------------------------------------

struct ClockCase {
  // Says where the server stands relative to the device, so a positive deviceAhead is labelled
  // Behind.
  const char* label;
  double deviceAhead;
  bool goesOn;
};

class ServerClock : public StartupStage, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ServerClock, HalfAnHourOffShowsPopup1) {
  json settings = registeredOwner();
  // Today's paper is marked as read, which keeps an accepted start to two requests, the clock and
  // the event.
  settings["readPaper_time"] = "2026-05-10 08:00:00";
  writeSettings(settings);
  StageRun run(data(), "ja");
  run.answers(laterStartAnswers(StageRun::kClock, GetParam().deviceAhead));
  ASSERT_EQ(run.run(kLaterStart), 0);
  if (GetParam().goesOn) {
    EXPECT_EQ(run.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
    return;
  }
  EXPECT_EQ(run.scenes(), std::vector<std::string>{"IntroLayer"});
  EXPECT_EQ(labelTexts(findTagged(run.dump("after.json"), kErrPop)),
            (std::vector<std::string>{"設定時刻エラー", "端末の時刻設定を\n修正してください"}));
  // The chain stops at the clock: nothing after the first request goes out.
  EXPECT_EQ(run.httpPaths(), std::vector<std::string>{"pig/ntimer.php"});
}

INSTANTIATE_TEST_SUITE_P(Offsets, ServerClock,
                         ::testing::Values(ClockCase{"TwentyNineMinutesBehind", 29 * 60, true},
                                           ClockCase{"TwentyNineMinutesAhead", -29 * 60, true},
                                           ClockCase{"ThirtyMinutesBehind", 30 * 60, false},
                                           ClockCase{"ThirtyMinutesAhead", -30 * 60, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(StartupStage, NewspaperFromSevenOnceADay) {
  // Written once, before the three starts; from then on a start sees the readPaper_time left by
  // the one before it.
  writeSettings(registeredOwner());
  const auto start = [&](const std::string& clock) {
    StageRun run(data(), "ja", clock);
    run.answers(laterStartAnswers(clock));
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this lambda returns
    // the paths.
    EXPECT_EQ(run.run(kLaterStart), 0);
    EXPECT_EQ(run.scenes().back(), "GameLayer") << clock;
    return run.httpPaths();
  };
  // A full minute before seven, so the few seconds the run itself takes do not carry the clock
  // past the limit.
  EXPECT_EQ(start("2026-05-10 06:59:00"), (std::vector<std::string>{"pig/ntimer.php", "pig/adChange.php"}));
  EXPECT_EQ(start("2026-05-10 07:00:00"),
            (std::vector<std::string>{"pig/ntimer.php", "pig/news.php", "pig/notice_and_new.php", "pig/owabi.php",
                                      "pig/adChange.php"}));
  EXPECT_EQ(start("2026-05-10 19:00:00"), (std::vector<std::string>{"pig/ntimer.php", "pig/adChange.php"}));
}

// A database deleted, emptied, cut short or overwritten: the start mends it, sets a
// damaged file aside, imports the master tables again and keeps the owner and points.
struct DamagedDatabaseCase {
  const char* name;
  // Gets the path of app_data.db and damages that file in place.
  std::function<void(const std::string&)> damage;
  // Whether the old file is expected to remain under the name app_data.db.broken.
  bool setAside;
};

// gtest prints the parameter through this when a test fails; the std::function in it has no
// readable form of its own.
void PrintTo(const DamagedDatabaseCase& c, std::ostream* out) { *out << c.name; }

class DamagedDatabase : public StartupStage, public ::testing::WithParamInterface<DamagedDatabaseCase> {};

TEST_P(DamagedDatabase, TheStartMendsItAndKeepsPointsAndOwner) {
  const std::string file = data() + "/app_data.db";
  {
    // Builds a real database from within the test and closes it before the damage is done, so that
    // no open connection still holds the file.
    PreparedData prepared(data());
    prepared.importMasterData(8);
    prepared.shippedBreeds(3);
    GameDb::close();
  }
  GetParam().damage(file);
  writeSettings(registeredOwner());
  StageRun run(data(), "ja");
  run.answers(laterStartAnswers(StageRun::kClock));
  ASSERT_EQ(run.run(kLaterStart), 0);
  EXPECT_EQ(run.scenes(), (std::vector<std::string>{"IntroLayer", "GameLayer"}));
  EXPECT_EQ(run.settings()["ownerNo"], 42);
  EXPECT_EQ(run.settings()["point_key"], 3000);
  EXPECT_EQ(std::filesystem::exists(file + ".broken"), GetParam().setAside);
  // The test now reads the mended file itself: the path is pointed at the data folder and any
  // earlier connection is dropped before the first read.
  eng::FileUtils::shared().setWritablePath(data());
  GameDb::close();
  EXPECT_EQ(Util::getAboutAllData().size(), 82u);
  // These four are checked for existence only: sqlite_master lists a table once, so the count must
  // be 1.
  for (const char* table : {"pig_data", "food_data", "unchi_data", "item_data"})
    EXPECT_EQ(GameDb::readInt((std::string("SELECT COUNT(*) FROM sqlite_master WHERE name = '") + table + "'").c_str(),
                              GameDb::noValues),
              1)
        << table;
  // Leaves no connection behind for the next case, which works on another folder.
  GameDb::close();
}

// A missing or zero-length file holds nothing to keep, and SQLite takes an empty file as a new
// database, so no .broken file appears. 5000 bytes is no multiple of an SQLite page size (powers
// of two from 512 up), so the cut leaves a partial page; 8192 x characters lack the SQLite header.
INSTANTIATE_TEST_SUITE_P(
    Damage, DamagedDatabase,
    ::testing::Values(
        DamagedDatabaseCase{"deleted", [](const std::string& f) { std::filesystem::remove(f); }, false},
        DamagedDatabaseCase{"empty", [](const std::string& f) { std::ofstream(f, std::ios::trunc); }, false},
        DamagedDatabaseCase{"cut_short", [](const std::string& f) { std::filesystem::resize_file(f, 5000); }, true},
        DamagedDatabaseCase{"garbage",
                            [](const std::string& f) { std::ofstream(f, std::ios::trunc) << std::string(8192, 'x'); },
                            true}),
    [](const auto& info) { return std::string(info.param.name); });

// Back from the background half an hour on, while the chain is asking: the start-up
// scene starts again and the replaced chain stops at the answer it waits for, so the
// gift and the event are asked once, by the new chain.
TEST_F(StartupStage, AReplacedChainStopsAndTheGiftIsAskedOnce) {
  writeSettings(registeredOwner());
  StageRun run(data(), "ja");
  json answers = laterStartAnswers(StageRun::kClock);
  answers["pig/owabi.php"] = {{"status", 200}, {"body", "1,point,300,Sorry,7"}};
  // The second chain asks the server's time half an hour later.
  answers["pig/ntimer.php"] =
      json::array({answers["pig/ntimer.php"], {{"status", 200}, {"body", utcAfter(StageRun::kClock, 1801)}}});
  // The array for pig/ntimer.php is used up in turn: the first element answers the first chain,
  // the second the new one.
  run.answers(answers);
  // The game goes to the background about a second in, while the first chain still waits for an
  // answer. That second and the 1800 away make the 1801 of the second clock text; with the first
  // text again, the new chain would end in popup 1.
  ASSERT_EQ(run.run("wait 1.02\nbackground\naway 1800\nforeground\nwait 6\nsettings settings.json\n"), 0);
  const std::vector<std::string> scenes = run.scenes();
  // Guards the read of scenes[1] below.
  ASSERT_GE(scenes.size(), 2u);
  EXPECT_EQ(scenes[1], "IntroLayer");
  const auto paths = run.httpPaths();
  // A first chain that went on after being replaced would make this 2.
  EXPECT_EQ(count(paths, "pig/owabi.php"), 1);
  EXPECT_EQ(count(paths, "pig/adChange.php"), 1);
  EXPECT_EQ(run.settings()["owabi_no"], 7);
}

TEST_F(StartupStage, RequestBodiesNameTheOwnerWithItsToken) {
  writeSettings(registeredOwner());
  // Has to be in the data folder before the run; an owner without a token sends bodies with no
  // token field.
  ASSERT_TRUE(OwnerToken::storeIn(data(), OwnerKey{42, "tk"}));
  StageRun run(data(), "ja");
  run.answers(laterStartAnswers(StageRun::kClock));
  ASSERT_EQ(run.run(kLaterStart), 0);
  const auto http = run.http();
  ASSERT_EQ(http.size(), 5u);
  EXPECT_EQ(http[0]["tag"], "request adchange");
  // The recorded body shows *** in place of the token, so this proves that a token was sent, not
  // which one.
  EXPECT_EQ(http[0]["body"], "&owner=42&status=ok&token=***");
  EXPECT_EQ(http[1]["tag"], "request paper");
  EXPECT_EQ(http[2]["tag"], "request notice");
  EXPECT_EQ(http[3]["tag"], "request owabi");
  EXPECT_EQ(http[3]["body"], "&owner=42&owabi_got=0&token=***");
  // Same tag as http[0]; the position tells the event question from the time check.
  EXPECT_EQ(http[4]["tag"], "request adchange");
}

TEST_F(StartupStage, EmptyNewspaperStoresEmptyListsAndZeroCounters) {
  json settings = registeredOwner();
  // An old list and count, so that emptied can be told from never written.
  settings["p_rankStr"] = "1,old,2,3,4,";
  settings["p_rankerSum"] = 1;
  writeSettings(settings);
  StageRun run(data(), "ja");
  run.answers(laterStartAnswers(StageRun::kClock));
  ASSERT_EQ(run.run(kLaterStart), 0);
  const json stored = run.settings();
  EXPECT_EQ(stored["p_rankStr"], "");
  EXPECT_EQ(stored["p_getterStr"], "");
  for (const char* key : {"p_pigSum", "p_pigSum_ago", "p_ownerSum", "p_rankerSum", "p_getterSum"})
    EXPECT_EQ(stored[key], 0) << key;
  // Date only, because the time of day depends on how far into the run the answer came.
  EXPECT_EQ(stored["readPaper_time"].get<std::string>().substr(0, 10), "2026-05-10");
}

TEST_F(StartupStage, AStoredGiftNotYetReceivedBlocksTheGiftRequest) {
  json settings = registeredOwner();
  // An amount with isOwabiGet false is a gift still waiting. The table answers pig/owabi.php with
  // "0", which would wipe it if the request went out.
  settings["owabi_val"] = 500;
  settings["owabi_id"] = "g1";
  settings["isOwabiGet"] = false;
  writeSettings(settings);
  StageRun run(data(), "ja");
  run.answers(laterStartAnswers(StageRun::kClock));
  ASSERT_EQ(run.run(kLaterStart), 0);
  EXPECT_EQ(count(run.httpPaths(), "pig/owabi.php"), 0);
  // Skipping the gift must not end the chain.
  EXPECT_EQ(count(run.httpPaths(), "pig/adChange.php"), 1);
  EXPECT_EQ(run.settings()["owabi_val"], 500);
  EXPECT_EQ(run.settings()["owabi_id"], "g1");
}

TEST_F(StartupStage, ResultsOutSendsBothResultRequestsOnce) {
  json settings = registeredOwner();
  settings["readPaper_time"] = "2026-05-10 08:00:00";
  settings["eventRank"] = 2;
  writeSettings(settings);
  // Each start gives the paths it asked for and the settings it left.
  const auto start = [&] {
    StageRun run(data(), "ja");
    // "4" reports that results are out. Both starts get the same answers, so a difference between
    // them comes from what the first one stored.
    json answers = laterStartAnswers(StageRun::kClock, 0, "4");
    answers["pig/event_result.php"] = {{"status", 200}, {"body", "1,7,2,42"}};
    answers["pig/event_result2.php"] = {{"status", 200}, {"body", "5,42"}};
    run.answers(answers);
    EXPECT_EQ(run.run(kLaterStart), 0);
    EXPECT_EQ(run.scenes().back(), "GameLayer");
    return std::make_pair(run.httpPaths(), run.settings());
  };
  const auto [paths, stored] = start();
  EXPECT_EQ(count(paths, "pig/event_result.php"), 1);
  EXPECT_EQ(count(paths, "pig/event_result2.php"), 1);
  EXPECT_EQ(stored["isRanker"], true);
  // From the pairs (1,7) and (2,42): owner 42 holds place 2.
  EXPECT_EQ(stored["rankingNo"], 2);
  EXPECT_EQ(stored["isRanker2"], true);
  EXPECT_EQ(stored["isResultRead"], true);
  EXPECT_EQ(stored["isResult2Read"], true);
  EXPECT_EQ(stored["isEvent"], true);
  EXPECT_EQ(stored["eventStatus"], 2);

  // The server still answers "4", but isResultRead and isResult2Read from the first start keep
  // both requests from going out again.
  const auto [secondPaths, secondStored] = start();
  EXPECT_EQ(count(secondPaths, "pig/event_result.php"), 0);
  EXPECT_EQ(count(secondPaths, "pig/event_result2.php"), 0);
}

struct MaintenanceCase {
  const char* path;
  int asked;  // times the path is asked in the two runs of the chain
};

class MaintenanceAtEachStep : public StartupStage, public ::testing::WithParamInterface<MaintenanceCase> {};

TEST_P(MaintenanceAtEachStep, ShowsPopup99AndClosingItRestartsTheChain) {
  writeSettings(registeredOwner());
  StageRun run(data(), "ja");
  json answers = laterStartAnswers(StageRun::kClock);
  const std::string path = GetParam().path;
  // The first ask gets maintenance, with a byte order mark in front of the -9999; the repeat gets
  // the normal answer that stood here before.
  answers[path] = json::array({{{"status", 200}, {"body", "\xEF\xBB\xBF-9999"}}, answers[path]});
  run.answers(answers);
  // The first wait lets the chain reach the failing step and open the popup. Pressing OK closes
  // it, and the second wait covers the restarted chain up to the farm.
  ASSERT_EQ(run.run("wait 3\n"
                    "dump popup.json\n"
                    "press popup_button_ok.png\n"
                    "wait 4\n"
                    "settings settings.json\n"),
            0);
  EXPECT_EQ(labelTexts(findTagged(run.dump("popup.json"), kErrPop)),
            (std::vector<std::string>{"メンテナンス中です", "申し訳ございませんが\n完了をお待ちください"}));
  EXPECT_TRUE(findTagged(run.dump("popup.json"), kLoading).is_null());
  // IntroLayer comes twice because closing the popup starts the scene anew. The chain then begins
  // at the clock again, whichever step had failed, hence the two pig/ntimer.php requests below.
  EXPECT_EQ(run.scenes(), (std::vector<std::string>{"IntroLayer", "IntroLayer", "GameLayer"}));
  const auto paths = run.httpPaths();
  EXPECT_EQ(count(paths, path), GetParam().asked);
  EXPECT_EQ(count(paths, "pig/ntimer.php"), 2);
  EXPECT_EQ(paths.back(), "pig/adChange.php");
}

// A notice or gift step that failed is asked again by the retry: until they are answered
// after today's paper, an operator's notice or gift would otherwise be lost for the day.
INSTANTIATE_TEST_SUITE_P(Paths, MaintenanceAtEachStep,
                         ::testing::Values(MaintenanceCase{"pig/ntimer.php", 2}, MaintenanceCase{"pig/news.php", 2},
                                           MaintenanceCase{"pig/notice_and_new.php", 2},
                                           MaintenanceCase{"pig/owabi.php", 2},
                                           MaintenanceCase{"pig/adChange.php", 2}));

// --- Master tables and the device language ------------------------------------

TEST_F(StartupStage, SwitchingTheLanguageRebuildsTheMasterTablesFromTheOtherFiles) {
  json settings = registeredOwner();
  settings["readPaper_time"] = "2026-05-10 08:00:00";
  settings["countryNo"] = 2;  // last started in English
  writeSettings(settings);
  const auto start = [&](const std::string& language) {
    StageRun run(data(), language);
    run.answers(laterStartAnswers(StageRun::kClock));
    EXPECT_EQ(run.run(kLaterStart), 0);
    return run.settings();
  };
  // The stored 2 does not match a Japanese start, so the tables are rebuilt and 1 is stored. The
  // next two starts change the language again, there and back.
  EXPECT_EQ(start("ja")["countryNo"], 1);
  // Breed 1 is in both files, so its name shows which of them was imported.
  EXPECT_EQ(sqlScalar(dbPath(), "SELECT name FROM pig_about WHERE pNo = 1"), "ピンク豚");
  EXPECT_EQ(start("en")["countryNo"], 2);
  EXPECT_EQ(sqlScalar(dbPath(), "SELECT name FROM pig_about WHERE pNo = 1"), "Pink Pig");
  EXPECT_EQ(start("ja")["countryNo"], 1);
  EXPECT_EQ(sqlScalar(dbPath(), "SELECT name FROM pig_about WHERE pNo = 1"), "ピンク豚");
}

TEST_F(StartupStage, NeverStoredCountryWithCurrentVersionKeepsTheTables) {
  json settings = registeredOwner();
  settings["readPaper_time"] = "2026-05-10 08:00:00";
  settings["countryNo"] = 2;
  writeSettings(settings);
  {
    // This run is there to fill the tables in Japanese. Its countryNo is then removed and the
    // version set to the current one, so that neither gives a reason to import again.
    StageRun japanese(data(), "ja");
    japanese.answers(laterStartAnswers(StageRun::kClock));
    ASSERT_EQ(japanese.run(kLaterStart), 0);
    json stored = japanese.settings();
    stored.erase("countryNo");
    stored["version_key"] = SettingsKeys::kMasterDataVersion;
    writeSettings(stored);
  }
  StageRun english(data(), "en");
  english.answers(laterStartAnswers(StageRun::kClock));
  ASSERT_EQ(english.run(kLaterStart), 0);
  // Still the Japanese name after an English start: a missing countryNo does not count as a change
  // of language.
  EXPECT_EQ(sqlScalar(dbPath(), "SELECT name FROM pig_about WHERE pNo = 1"), "ピンク豚");
  // The country is filled in all the same.
  EXPECT_EQ(english.settings()["countryNo"], 2);
}

}  // namespace
