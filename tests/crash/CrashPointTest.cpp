// Every flow that writes lasting state, killed right after each of its durable writes
// (database commits, settings flushes, the owner token), then started again: what the
// next start finds must be a whole state, the one before the flow or the one after.
#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>

#include "CrashFlow.h"
#include "DroppingProxy.h"
#include "EventLines.h"
#include "LoopbackServer.h"
#include "PreparedData.h"
#include "RegisteredStart.h"
#include "SettingsValues.h"
#include "StageRun.h"
#include "TempDir.h"
#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "store/GameDb.h"
#include "store/Util.h"

void PrintTo(const CrashFlow& flow, std::ostream* out) { *out << flow.name; }

namespace {

namespace fs = std::filesystem;

// The kinds of damage a restart may find.
struct Tally {
  int tried = 0;
  int lost = 0;       // charged and not delivered, or given away and not paid
  int doubled = 0;    // delivered or paid more than once (also: a second owner)
  int free = 0;       // delivered without being charged
  int malformed = 0;  // a pig row, the settings file or the database not whole
};

// Points the store of this process at a data folder.
void openFolder(const std::string& folder) {
  GameDb::close();
  eng::FileUtils::shared().setWritablePath(folder);
  eng::SettingsStore::shared().open(folder);
}

Ledger ledgerOf(const CrashFlow& flow, const std::string& folder) {
  openFolder(folder);
  return flow.ledger();
}

void copyFolder(const std::string& from, const std::string& to) {
  GameDb::close();
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::create_directories(to);
  if (fs::exists(from)) fs::copy(from, to, fs::copy_options::recursive);
}

int sign(long long value) { return (value > 0) - (value < 0); }

// Where the restarted state stands beside the states before and after the flow.
void classify(const Ledger& before, const Ledger& after, const Ledger& found, Tally& tally, const std::string& where) {
  if (found == before || found == after) return;
  const long long points = found.points - before.points;
  const long long goods = found.goods - before.goods;
  const long long allPoints = after.points - before.points;
  const long long allGoods = after.goods - before.goods;
  ADD_FAILURE() << where << ": points " << before.points << " -> " << found.points << " (whole flow " << after.points
                << "), goods " << before.goods << " -> " << found.goods << " (whole flow " << after.goods << ")";
  if (std::llabs(points) > std::llabs(allPoints) || std::llabs(goods) > std::llabs(allGoods)) {
    ++tally.doubled;
  } else if (goods == allGoods && sign(points) != sign(allPoints)) {
    // The goods moved and the points did not follow.
    (sign(allPoints) < 0 ? tally.free : tally.lost) += 1;
  } else {
    ++tally.lost;
  }
}

// Pig rows of a known breed with a look and a weight; the settings file an object; the
// database whole.
int malformedRows(const std::string& folder, const std::string& where) {
  int bad = 0;
  const auto settings =
      nlohmann::json::parse(eng::FileUtils::readWholeFile(folder + "/settings.json").value_or(""), nullptr, false);
  if (!settings.is_object()) {
    ADD_FAILURE() << where << ": the settings file does not parse";
    ++bad;
  }
  openFolder(folder);
  if (GameDb::readOne<std::string>("PRAGMA integrity_check", GameDb::noValues, [](const DbStatement& s) {
        return s.textAt(0);
      }).value_or("") != "ok") {
    ADD_FAILURE() << where << ": the database fails its integrity check";
    ++bad;
  }
  const std::vector<int> breeds = Util::getAboutAllNoForCheck();
  for (const bool alive : {true, false}) {
    for (const PigRow& pig : Util::getAllPigData(alive, 5)) {
      const bool known = std::find(breeds.begin(), breeds.end(), pig.bType) != breeds.end();
      if (known && pig.nType > 0 && pig.weight > 0) continue;
      ADD_FAILURE() << where << ": pig " << pig.no << " breed " << pig.bType << " look " << pig.nType << " weight "
                    << pig.weight;
      ++bad;
    }
  }
  return bad;
}

int ownersOnServer(const LoopbackServer& server) {
  sqlite3* db = nullptr;
  int owners = 0;
  if (sqlite3_open_v2(server.databaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM owners", -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW)
      owners = sqlite3_column_int(statement, 0);
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return owners;
}

// The check of a flow whose result the server keeps too, on the folder the store points at.
int serverDisagrees(const CrashFlow& flow, const std::string& where, const LoopbackServer& server) {
  sqlite3* db = nullptr;
  std::string problem = "the server's database does not open";
  if (sqlite3_open_v2(server.databaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    problem = flow.serverAgrees(db);
  sqlite3_close(db);
  if (problem.empty()) return 0;
  ADD_FAILURE() << where << ": " << problem;
  return 1;
}

nlohmann::json answersFor(const CrashFlow& flow, const std::string& clock) {
  nlohmann::json answers = quietStartAnswers(clock);
  answers.update(flow.answers);
  return answers;
}

int durableWrites(const StageRun& run) {
  const auto counts = run.events("durable_writes");
  return counts.empty() ? -1 : counts.back().value("count", -1);
}

class CrashPoints : public testing::TestWithParam<CrashFlow> {
 protected:
  void SetUp() override {
    useTokyoTime();
    base_ = (work_.path() / "base").string();
    folder_ = (work_.path() / "data").string();
    fs::create_directories(base_);
    const CrashFlow& flow = GetParam();
    if (flow.prepare) {
      PreparedData data(base_);
      nlohmann::json settings = playedOwner(registeredOwner());
      settings["countryNo"] = flow.language == "ja" ? 1 : 2;
      settings.update(flow.prepare(data));
      GameDb::close();
      writeSettings(base_, settings);
    }
    if (flow.server) {
      server_ = std::make_unique<LoopbackServer>(clockOffsetTo(StageRun::kClock));
      ASSERT_FALSE(server_->baseUrl().empty()) << "the game server did not start";
    }
    if (!flow.registration.empty()) registerOnServer();
  }

  // The player past the tutorials, which would hold the farm's popups back.
  static nlohmann::json playedOwner(nlohmann::json settings) {
    settings["tutorial_step"] = 11;
    for (const char* done : {"unchi_tutorial", "shipment_tutorial", "zukan_tutorial", "wakuchin_tutorial"})
      settings[done] = true;
    return settings;
  }

  // The base folder and the server's base: an owner registered through the game.
  void registerOnServer() {
    const CrashFlow& flow = GetParam();
    StageRun first(base_, flow.language, StageRun::kClock);
    first.server(server_->baseUrl());
    ASSERT_EQ(first.run(flow.registration + "settings registered.json\nquit\n"), 0) << first.eventText();
    const nlohmann::json registered = first.settings("registered.json");
    const int owner = registered.value("ownerNo", 0);
    ASSERT_GT(owner, 0) << "the registration did not finish";
    writeSettings(base_, playedOwner(registered));
    if (flow.seed) flow.seed(*server_, owner);
    serverBase_ = (work_.path() / "server-base.db").string();
    server_->copyDatabase(serverBase_);
  }

  // A run of the game on the working folder from the base (and the server from its
  // start); its exit status.
  // `serverUrl`: another way to the server (a relay); empty: straight to it.
  int play(const std::string& script, int crashAfter, std::unique_ptr<StageRun>& run, int daysLater = 0,
           const std::string& serverUrl = "") {
    const CrashFlow& flow = GetParam();
    // Every run of the flow is the same run, on the stage's fixed clock; the server's
    // clock is set to agree with it.
    const std::string clock = localAfter(StageRun::kClock, daysLater * kDay);
    if (server_ && daysLater > 0) server_->restart(clockOffsetTo(clock));
    run = std::make_unique<StageRun>(folder_, flow.language, clock);
    if (crashAfter > 0) run->with({"--crash-after-write", std::to_string(crashAfter)});
    if (server_)
      run->server(serverUrl.empty() ? server_->baseUrl() : serverUrl);
    else
      run->answers(answersFor(flow, clock));
    return run->run(script);
  }
  void fromBase() {
    copyFolder(base_, folder_);
    if (server_) server_->restartFrom(serverBase_, clockOffsetTo(StageRun::kClock));
  }

  // The restart after a run that ended badly, and what it finds.
  void restartAndCheck(const Ledger& before, const Ledger& after, Tally& tally, const std::string& where) {
    const CrashFlow& flow = GetParam();
    std::unique_ptr<StageRun> restart;
    EXPECT_NE(play(flow.restart + "quit\n", 0, restart, flow.restartDays), -1) << where << ": the restart died";
    classify(before, after, ledgerOf(flow, folder_), tally, where);
    if (flow.serverAgrees) tally.lost += serverDisagrees(flow, where, *server_);
    tally.malformed += malformedRows(folder_, where);
    if (server_ && ownersOnServer(*server_) > 1) {
      ADD_FAILURE() << where << ": " << ownersOnServer(*server_) << " owners on the server for one device";
      ++tally.doubled;
    }
  }

  static constexpr double kDay = 24 * 3600;

  TempDir work_;
  std::string base_;
  std::string folder_;
  std::string serverBase_;  // empty: a new server
  std::unique_ptr<LoopbackServer> server_;
};

TEST_P(CrashPoints, AKillAfterAnyWriteLeavesTheStateBeforeOrAfterTheFlow) {
  const CrashFlow& flow = GetParam();
  Ledger before = ledgerOf(flow, base_);

  std::unique_ptr<StageRun> run;
  int leadWrites = 0;
  if (!flow.lead.empty()) {
    fromBase();
    ASSERT_EQ(play(flow.lead + "quit\n", 0, run), 0) << run->eventText();
    leadWrites = durableWrites(*run);
    before = ledgerOf(flow, folder_);
  }
  fromBase();
  ASSERT_EQ(play(flow.lead + flow.steps + "quit\n", 0, run), 0) << run->eventText();
  const int writes = durableWrites(*run);
  const Ledger after = ledgerOf(flow, folder_);
  ASSERT_NE(after, before) << "the flow changed nothing";
  ASSERT_GT(writes, leadWrites);

  Tally tally;
  for (int n = leadWrites + 1; n <= writes; ++n) {
    const std::string where =
        std::string(flow.name) + ", killed after write " + std::to_string(n) + " of " + std::to_string(writes);
    fromBase();
    ++tally.tried;
    EXPECT_EQ(play(flow.lead + flow.steps + "quit\n", n, run), -1) << where << ": the run was not killed";
    restartAndCheck(before, after, tally, where);
  }
  if (server_ && flow.lostAnswer) {
    // The server acts on the request and the game never hears: what a kill while the
    // answer was on its way leaves, though no write of the game's marks that moment.
    const std::string where = std::string(flow.name) + ", the answer of " + flow.lostAnswer + " lost";
    fromBase();
    ++tally.tried;
    DroppingProxy proxy(server_->port(), flow.lostAnswer, 1);
    play(flow.lead + flow.steps + "quit\n", 0, run, 0, proxy.baseUrl());
    EXPECT_EQ(proxy.dropped(), 1) << where << ": no answer was lost";
    restartAndCheck(before, after, tally, where);
  }
  std::cout << "crash points | " << flow.name << " | tried " << tally.tried << " | lost " << tally.lost << " | doubled "
            << tally.doubled << " | free " << tally.free << " | malformed " << tally.malformed << "\n";
  RecordProperty("tried", tally.tried);
}

INSTANTIATE_TEST_SUITE_P(Flows, CrashPoints, testing::ValuesIn(crashFlows()),
                         [](const testing::TestParamInfo<CrashFlow>& info) { return std::string(info.param.name); });

}  // namespace
