#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "DumpQueries.h"
#include "HogmireRun.h"
#include "TempDir.h"
#include "store/ItemRow.h"
#include "store/PigRow.h"

// A farm for the game binary on the headless stage: a data directory with
// app_data.db made through Util (tables, the packaged master data, the test's
// rows) and a registered owner's settings, played in Tokyo time from a fixed
// clock after a start-up answered from a table.
class FarmStage {
 public:
  static constexpr const char* kClock = "2026-05-10 12:00:00";
  // Seconds of start-up before the farm script runs.
  static constexpr double kStartup = 4;

  explicit FarmStage(std::string language = "en");

  // A living pen pig; its number.
  int pig(int bType, int nType, const std::string& arrival = kClock, int weight = 10);
  // An item bought at `date`.
  void item(int itemNo, const std::string& date = kClock, bool inUse = true);
  // Settings of an owner past the tutorial whose last farm visit was `loginTime`.
  void settings(const std::string& loginTime = kClock, const nlohmann::json& extra = nlohmann::json::object()) const;

  std::optional<PigRow> pigRow(int no) const;
  std::vector<ItemRow> items() const;
  // Numbers of the living pigs in the pen (0) or the grazing field (1).
  std::vector<int> pigsIn(int place) const;

  // Runs "wait kStartup", `farmScript`, then stores the settings in "settings.json".
  std::unique_ptr<HogmireRun> play(const std::string& farmScript) const;

  // The local date-time text `seconds` after kClock.
  static std::string clockPlus(double seconds);

 private:
  void useStore() const;

  std::string language_;
  TempDir dir_;
};

// Pigs start at random points and may set off walking at any moment, which a
// finger cannot hold against. A test that drags a pig plays its farm, made
// afresh from the recipe each time, at successive moments (every half second
// into the farm script) until the pig is still under the finger when the drag
// ends. The stage's virtual clock makes each play repeat exactly.
struct Point {
  double x = 0;
  double y = 0;
};
struct Played {
  std::unique_ptr<FarmStage> farm;
  std::unique_ptr<HogmireRun> run;
  std::string script;  // the farm script of the play that held
};
struct DragPlan {
  std::function<void(FarmStage&)> recipe;
  std::string language = "en";
  std::string before;  // farm script run first (its waits shift the moments)
  int pigTag = 1;
  // The script from the moment on, given where the pig stands then; it must
  // write "dragged.json" right after its drag.
  std::function<std::string(Point pig)> script;
  // Where the pig must be in "dragged.json".
  std::function<Point(Point pig)> expected;
};
Played playWhenCalm(const DragPlan& plan);

std::string dragLine(Point from, Point to, double seconds = 0.5);
std::string tapLine(Point at);
