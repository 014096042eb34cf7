/*
 * Builds a small farm in its own directory through the Util store, then runs the game binary on it
 * with a script. Asset root, writable path and virtual clock belong to the whole process, so the
 * methods that read or write rows first call useStore to point them at this farm. A test adds
 * settings and rows, calls play, and can then read the rows the run left. playWhenCalm searches on
 * top of this: one play records where the pig stands at successive moments, then a new farm is
 * played for each until the pig ends where the plan expects.
 */
#include "FarmStage.h"

#include <time.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "ClockTexts.h"
#include "RegisteredStart.h"
#include "engine/app/Application.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/FileUtils.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

FarmStage::FarmStage(std::string language) : language_(std::move(language)) {
  // The stage runs in the same zone.
  useTokyoTime();
  // Needs the zone set above, because kClock is parsed as local time, and must precede init_app
  // and the imports, which work in the paths it selects.
  useStore();
  Util::init_app();
  const int code = language_ == "ja" ? eng::kLanguageJapanese : eng::kLanguageEnglish;
  for (const auto file :
       {Util::MasterFile::Breeds, Util::MasterFile::FoodKinds, Util::MasterFile::ItemKinds, Util::MasterFile::Guide})
    Util::importMasterFile(file, code);
}

void FarmStage::useStore() const {
  eng::FileUtils::shared().setAssetRoot(HOG_ASSETS_DIR);
  eng::FileUtils::shared().setWritablePath(dir_.str());
  eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(kClock)));
}

int FarmStage::pig(int bType, int nType, const std::string& arrival, int weight) {
  useStore();
  Util::regData(arrival, bType, nType, 0, weight, 1);
  return Util::getPigNo(arrival);
}

void FarmStage::item(int itemNo, const std::string& date, bool inUse) {
  useStore();
  // regBuyItemData takes no date, so the purchase is dated by moving the clock; the closing
  // useStore puts it back to kClock.
  eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(date)));
  Util::regBuyItemData(itemNo);
  if (!inUse) Util::changeBuyItemStatus(itemNo, 0);
  useStore();
}

void FarmStage::settings(const std::string& loginTime, const nlohmann::json& extra) const {
  nlohmann::json values = {{"ownerNo", 42},
                           {"owner", "Taro"},
                           {"point_key", 3000},
                           {"version_key", SettingsKeys::kMasterDataVersion},
                           {"countryNo", language_ == "ja" ? 1 : 2},
                           {"login_count", 1},
                           {"login_time", loginTime},
                           {"isSound", true},
                           {"tutorial_step", 99},
                           {"unchi_tutorial", true},
                           {"shipment_tutorial", true},
                           {"wakuchin_tutorial", true},
                           {"zukan_tutorial", true}};
  // Entries of `extra` win over the defaults: a "point_key" of 0 replaces the 3000 above.
  for (const auto& [key, value] : extra.items()) values[key] = value;
  writeSettings(dir_.str(), values);
}

std::optional<PigRow> FarmStage::pigRow(int no) const {
  useStore();
  return Util::getPigData(no);
}

std::vector<ItemRow> FarmStage::items() const {
  useStore();
  return Util::getItemAllData();
}

std::vector<int> FarmStage::pigsIn(int place) const {
  useStore();
  std::vector<int> numbers;
  for (const PigRow& row : Util::getAllPigData(true, place)) numbers.push_back(row.no);
  return numbers;
}

// Null when the binary exits with anything but 0. The game works in this farm's directory, so
// pigRow and items called afterwards show what the run stored.
std::unique_ptr<HogmireRun> FarmStage::play(const std::string& farmScript) const {
  auto run = std::make_unique<HogmireRun>(dir_.str());
  run->with({"--lang", language_, "--clock", kClock, "--os-version", "4.1"}).answers(quietStartAnswers(kClock));
  std::ostringstream script;
  script << "wait " << kStartup << "\n" << farmScript << "\nsettings settings.json\n";
  if (run->run(script.str()) != 0) return nullptr;
  return run;
}

std::string FarmStage::clockPlus(double seconds) {
  return Util::formatDate(Util::parseLocalDate(kClock) + static_cast<time_t>(seconds), false);
}

namespace {
constexpr int kMoments = 12;
constexpr double kMomentStep = 0.5;
constexpr double kHeld = 1.5;  // points of slack

Point at(const nlohmann::json& node) {
  if (!node.is_object()) return {-1000, -1000};
  return {node["x"].get<double>(), node["y"].get<double>()};
}

std::string momentWait(int moment) {
  std::ostringstream line;
  line << "wait " << moment * kMomentStep << "\n";
  return line.str();
}
}  // namespace

// A null `run` means the first look or the last play tried has failed. If the pig held at no
// moment, the last play comes back as it is, so a non-null `run` alone does not prove that the
// drag landed.
Played playWhenCalm(const DragPlan& plan) {
  Played played;
  played.farm = std::make_unique<FarmStage>(plan.language);
  plan.recipe(*played.farm);
  std::ostringstream looks;
  looks << plan.before;
  // One play serves for all the looks: look3.json is written after three waits of 0.5 s, the same
  // instant that momentWait(3) reaches with "wait 1.5".
  for (int moment = 0; moment < kMoments; ++moment)
    looks << "dump look" << moment << ".json\nwait " << kMomentStep << "\n";
  const auto look = played.farm->play(looks.str());
  if (!look) return played;
  for (int moment = 0; moment < kMoments; ++moment) {
    const Point pig = at(childTagged(look->output("look" + std::to_string(moment) + ".json"), plan.pigTag));
    // The earlier play may have changed the stored rows, so only a farm rebuilt from the recipe
    // repeats the pig's walk up to this moment.
    played.farm = std::make_unique<FarmStage>(plan.language);
    plan.recipe(*played.farm);
    played.script = plan.before + momentWait(moment) + plan.script(pig);
    played.run = played.farm->play(played.script);
    if (!played.run) continue;
    const Point there = at(childTagged(played.run->output("dragged.json"), plan.pigTag));
    const Point wanted = plan.expected(pig);
    // The slack holds for each axis by itself: with (250, 430) wanted, a pig at (251.2, 429)
    // passes and one at (252, 430) does not.
    if (std::abs(there.x - wanted.x) <= kHeld && std::abs(there.y - wanted.y) <= kHeld) return played;
  }
  return played;
}

std::string dragLine(Point from, Point to, double seconds) {
  std::ostringstream line;
  line << "drag " << from.x << " " << from.y << " " << to.x << " " << to.y << " " << seconds << "\n";
  return line.str();
}

std::string tapLine(Point at) {
  std::ostringstream line;
  line << "tap " << at.x << " " << at.y << "\n";
  return line.str();
}
