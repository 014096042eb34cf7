/*
 * Measures four storage jobs on a scratch database: building the master data, the reads of a farm
 * build, one pig write and the tamper check. Each benchmark first creates a Scratch, which points
 * the shared file and settings objects at a new directory, so it must exist before the benchmark's
 * first Util or GameDb call. The first two time the game's code by hand, run comparable work
 * beside it through plain SQLite and report the quotient as a ratio; the other two let the library
 * time the loop.
 */
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "store/GameDb.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// Takes a copy because nth_element reorders its input. The result is the value at index size / 2
// in sorted order: the 11th of 21, or the upper of the two middle values for an even count. An
// empty list gives 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
  return values[values.size() / 2];
}

// A throw-away writable directory with the shipped data files as assets.
class Scratch {
 public:
  Scratch() {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array, not
    // a string literal.
    char pattern[] = "/tmp/hog_store_bench_XXXXXX";
    dir_ = mkdtemp(pattern);
    eng::FileUtils::shared().setWritablePath(dir_);
    eng::FileUtils::shared().setAssetRoot(HOG_RESOURCES_DIR);
    eng::SettingsStore::shared().open(dir_);
    std::ofstream(dir_ + "/device_id") << "bench-device\n";
  }
  ~Scratch() {
    // The connection is closed before its file goes. The error_code form of remove_all reports a
    // failure without throwing, which matters in a destructor.
    GameDb::close();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string file(const char* name) const { return dir_ + "/" + name; }

 private:
  std::string dir_;
};

// Closes the game's connection first, so that it does not stay open on a deleted file. The journal
// goes too, since SQLite could take a leftover one for recovery data of a new database with the
// same name.
void removeDatabase(const std::string& path) {
  GameDb::close();
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::filesystem::remove(path + "-journal", ec);
}

// The floor of a first start: the sqlite3 shell building the same database from one
// script in one transaction (the script is the shell's own dump of the game's file).
double shellBuild(const std::string& script, const std::string& database) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The script becomes the child's standard input, descriptor 0, so no command shell is needed for
  // the redirection.
  posix_spawn_file_actions_addopen(&actions, 0, script.c_str(), O_RDONLY, 0);
  std::string shell = "sqlite3";
  std::string target = database;
  char* argv[] = {shell.data(), target.data(), nullptr};
  const Clock::time_point start = Clock::now();
  pid_t child = 0;
  if (posix_spawnp(&child, "sqlite3", &actions, nullptr, argv, environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return -1;
  }
  int status = 0;
  waitpid(child, &status, 0);
  const double seconds = secondsSince(start);
  posix_spawn_file_actions_destroy(&actions);
  // A death by signal or a non-zero exit status gives -1, which the caller tells apart from a time
  // by its sign.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1;
}

std::string dumpScript(const Scratch& scratch) {
  const std::string script = scratch.file("floor.sql");
  const std::string command = "sqlite3 " + scratch.file(Util::kDatabaseFileName) + " .dump > " + script;
  if (std::system(command.c_str()) != 0) return {};
  // The shell's dump has no sync setting of its own; the game's is FULL.
  const std::string body = eng::FileUtils::readWholeFile(script).value_or("");
  // The body was read whole above because opening this stream empties the same file.
  std::ofstream(script) << "PRAGMA synchronous = FULL;\n" << body;
  return script;
}

// A first start's master data: drops, creates and the four files' lines on a fresh
// file, beside the shell's floor, as a ratio.
void BM_FirstStartMasterData(benchmark::State& state) {
  const Scratch scratch;
  const std::string database = scratch.file(Util::kDatabaseFileName);
  Util::rebuildMasterData(Util::kLanguageJapanese);
  const std::string script = dumpScript(scratch);
  if (script.empty()) {
    state.SkipWithError("the sqlite3 shell could not dump the database");
    return;
  }
  std::vector<double> game;
  std::vector<double> floor;
  for (auto _ : state) {
    // Each pass starts without a database file, so the build does not meet the tables of the pass
    // before.
    removeDatabase(database);
    const Clock::time_point start = Clock::now();
    Util::rebuildMasterData(Util::kLanguageJapanese);
    const double seconds = secondsSince(start);
    // Only the game's part is reported as the iteration's time; the deletions and the shell's run
    // stay out of it.
    state.SetIterationTime(seconds);
    game.push_back(seconds);
    const std::string floorFile = scratch.file("floor.db");
    removeDatabase(floorFile);
    const double shell = shellBuild(script, floorFile);
    if (shell < 0) {
      state.SkipWithError("the sqlite3 shell could not build the database");
      return;
    }
    floor.push_back(shell);
  }
  // Medians: a synced commit now and then waits for other writers' flushes.
  state.counters["game_median_ms"] = median(game) * 1000;
  state.counters["floor_median_ms"] = median(floor) * 1000;
  // Above 1 the game is slower than the shell: medians of 30 ms and 20 ms give 1.5.
  state.counters["ratio"] = median(game) / median(floor);
  state.SetLabel("82 breeds, 8 foods, 12 items, 10 guide pages; floor: sqlite3 shell, one transaction");
}
BENCHMARK(BM_FirstStartMasterData)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

// A farm some weeks in: 30 pigs shipped, 5 living, 3 foods, 8 droppings, 5 items.
void prepareFarm() {
  Util::rebuildMasterData(Util::kLanguageJapanese);
  GameDb::transaction([](DbConnection&) {
    // The second argument stays within 1 to 78, and these 35 pigs use 1 to 35. Shipping numbers 1
    // to 30 below leaves five.
    for (int i = 0; i < 35; ++i) Util::regData(Util::nowDateStr(), i % 78 + 1, 700, 0, 5, 1);
    for (int no = 1; no <= 30; ++no) Util::shipmentPig(no, 1000);
    for (int i = 0; i < 3; ++i) Util::regFoodPosiData(i + 1, 100, 200);
    for (int i = 0; i < 8; ++i) Util::regUnchidData(1, 50, 60);
    for (const int item : {1, 4, 5, 7, 12}) Util::regBuyItemData(item);
    return true;
  });
}

// The 13 reads of a farm build through the game's store.
void farmBuildReads() {
  benchmark::DoNotOptimize(Util::getAllPigData(true, 0));
  benchmark::DoNotOptimize(Util::getAboutAllData());
  for (int kind = 1; kind <= 8; ++kind) benchmark::DoNotOptimize(Util::getFoodAbout(kind));
  benchmark::DoNotOptimize(Util::getAllFoodPosiData());
  benchmark::DoNotOptimize(Util::getAllUnchiData());
  benchmark::DoNotOptimize(Util::getItemAllData());
}

// Every column of every row of one prepared read, as text or integer.
void stepThrough(sqlite3_stmt* statement) {
  while (sqlite3_step(statement) == SQLITE_ROW) {
    for (int column = 0; column < sqlite3_column_count(statement); ++column) {
      if (sqlite3_column_type(statement, column) == SQLITE_INTEGER)
        benchmark::DoNotOptimize(sqlite3_column_int(statement, column));
      else if (const unsigned char* text = sqlite3_column_text(statement, column))
        benchmark::DoNotOptimize(std::string(reinterpret_cast<const char*>(text)));
    }
  }
  // The reset makes the statement ready to run again; its bound values stay until they are
  // replaced.
  sqlite3_reset(statement);
}

// The floor: the same 13 reads on one open connection, prepared once.
class FloorReads {
 public:
  explicit FloorReads(const std::string& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    // The order of the queries matters: run() picks them by position, with the ones that take
    // parameters at 0 and 2.
    for (const char* sql :
         {"SELECT no, date, arrival, shipment, lastEat, bType, nType, age, weight, food, isExer, status, price, "
          "isAlive, place, placeIn FROM pig_data WHERE isAlive = 1 AND (? = 5 OR place = ?) ORDER BY no",
          "SELECT name, eatable, eatable_time, food, food_comp, isExer, arrival_comment, zukan_comment, rare, "
          "maxPrice, minPrice, no_young, lifeSpan, pNo FROM pig_about ORDER BY no",
          "SELECT name, about, price FROM food_about WHERE no = ?",
          "SELECT no, date, type, pos_x, pos_y FROM food_data ORDER BY no",
          "SELECT no, date, oya, pos_x, pos_y FROM unchi_data ORDER BY no",
          "SELECT no, itemNo, useDate, isUse FROM item_data ORDER BY no"}) {
      sqlite3_stmt* statement = nullptr;
      sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
      statements_.push_back(statement);
    }
  }
  ~FloorReads() {
    // SQLite refuses to close a connection that still has unfinalized statements, so these go
    // first.
    for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
    sqlite3_close(db_);
  }
  void run() {
    // Parameters count from 1. Both get 0, so the comparison with 5 fails and the query keeps
    // living pigs whose place is 0; a 5 would let through every place.
    sqlite3_bind_int(statements_[0], 1, 0);
    sqlite3_bind_int(statements_[0], 2, 0);
    stepThrough(statements_[0]);
    stepThrough(statements_[1]);
    for (int kind = 1; kind <= 8; ++kind) {
      sqlite3_bind_int(statements_[2], 1, kind);
      stepThrough(statements_[2]);
    }
    for (size_t i = 3; i < statements_.size(); ++i) stepThrough(statements_[i]);
  }

 private:
  sqlite3* db_ = nullptr;
  std::vector<sqlite3_stmt*> statements_;
};

void BM_FarmBuildReads(benchmark::State& state) {
  const Scratch scratch;
  prepareFarm();
  // The read-only open needs the file that prepareFarm() leaves. Being declared after scratch,
  // this object is destroyed before it, so its connection is closed when the directory is removed.
  FloorReads floorReads(scratch.file(Util::kDatabaseFileName));
  double game = 0;
  double floor = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    farmBuildReads();
    const double seconds = secondsSince(start);
    state.SetIterationTime(seconds);
    game += seconds;
    start = Clock::now();
    floorReads.run();
    floor += secondsSince(start);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["floor_ms"] = floor / n * 1000;
  state.counters["ratio"] = game / floor;
  state.SetLabel("13 statements, 35 pig rows; floor: one connection, prepared once");
}
BENCHMARK(BM_FarmBuildReads)->UseManualTime()->Unit(benchmark::kMillisecond);

// One meal stored: the database write with its tamper seal (two settings flushes).
void BM_SealedPigWrite(benchmark::State& state) {
  const Scratch scratch;
  Util::init_app();
  Util::regData(Util::nowDateStr(), 1, 700, 0, 5, 1);
  const int no = Util::getPigNo(Util::nowDateStr());
  int weight = 5;
  // The weight rises with each pass, to 6 on the first, so no pass repeats the value of the one
  // before.
  for (auto _ : state) Util::eatPigFood(no, ++weight, "3");
}
BENCHMARK(BM_SealedPigWrite)->Unit(benchmark::kMillisecond);

// The tamper check a purchase consults, over a long history of pigs.
void BM_TamperVerify(benchmark::State& state) {
  const Scratch scratch;
  Util::init_app();
  GameDb::transaction([&](DbConnection&) {
    for (int i = 0; i < state.range(0); ++i) Util::regData(Util::nowDateStr(), 1, 700, 0, 5, 1);
    return true;
  });
  // The pigs and the points are stored before the loop, so only verify() is timed, once with 10
  // pigs and once with 300.
  const TamperCheck check = TamperCheck::forThisDevice();
  check.storePoints(3000);
  for (auto _ : state) benchmark::DoNotOptimize(check.verify());
}
BENCHMARK(BM_TamperVerify)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
