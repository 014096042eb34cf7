/*
 * Builds a farm's database and settings in a temporary directory for tests, writing mostly through
 * Util. The settings store, file paths and device clock are shared by the process, so the helpers
 * that write through Util first call openStore, which points them at this directory and sets the
 * virtual clock to kClock. Helpers given a date of their own move the clock after that, and it
 * stays there until the next openStore. The destructor brings back real time.
 */
#include "FarmData.h"

#include <sqlite3.h>
#include <time.h>

#include <fstream>

#include "ClockTexts.h"
#include "RegisteredStart.h"
#include "engine/app/Application.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/FileUtils.h"
#include "server/OwnerToken.h"
#include "engine/storage/SettingsStore.h"
#include "store/Util.h"

FarmData::FarmData() {
  // The stage reads its clock in the same zone.
  useTokyoTime();
  // Comes after the time zone is set, because kClock is parsed as local time, and before the Util
  // calls that need the paths.
  openStore();
  Util::init_app();
  for (const auto file :
       {Util::MasterFile::Breeds, Util::MasterFile::FoodKinds, Util::MasterFile::ItemKinds, Util::MasterFile::Guide})
    Util::importMasterFile(file, eng::kLanguageEnglish);
}

FarmData::~FarmData() { eng::DeviceClock::useRealTime(); }

void FarmData::openStore() const {
  eng::FileUtils::shared().setAssetRoot(HOG_ASSETS_DIR);
  eng::FileUtils::shared().setWritablePath(dir_.str());
  // Pig writes renew the tamper seal in the store; keep it in this directory too.
  eng::SettingsStore::shared().open(dir_.str());
  eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(kClock)));
}

std::string FarmData::dbPath() const { return (dir_.path() / Util::kDatabaseFileName).string(); }

int FarmData::pig(int bType, int nType, const std::string& arrival, const std::string& lastEat) {
  openStore();
  // Arrival texts must tell pigs apart: later pigs arrive a second later each.
  std::string unique = arrival;
  // Pigs are found by arrival text, and 0 means that none has it. clockPlus counts from kClock, so
  // a taken text 10 s after kClock is tried again at 11 s.
  while (Util::getPigNo(unique) != 0)
    unique = clockPlus(static_cast<double>(Util::parseLocalDate(unique)) -
                       static_cast<double>(Util::parseLocalDate(kClock)) + 1);
  Util::regData(unique, bType, nType, 0, 10, 1);
  const int no = Util::getPigNo(unique);
  if (!lastEat.empty()) {
    // eatPigFood takes no date, so the clock is moved to the time of the meal.
    eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(lastEat)));
    Util::eatPigFood(no, 10, "1");
  }
  return no;
}

void FarmData::toField(int no) {
  openStore();
  Util::changePigPlace(no, true);
}

int FarmData::shippedPig(int bType, int price) {
  const int no = pig(bType, bType);
  Util::shipmentPig(no, price);
  return no;
}

void FarmData::unchi(int oya, int x, int y, const std::string& date) {
  openStore();
  // Must follow openStore, which would set the clock back to kClock.
  eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(date)));
  Util::regUnchidData(oya, x, y);
}

void FarmData::food(int kind, int x, int y) {
  openStore();
  Util::regFoodPosiData(kind, x, y);
}

void FarmData::item(int itemNo) {
  openStore();
  Util::regBuyItemData(itemNo);
  Util::changeBuyItemStatus(itemNo, 1);
}

void FarmData::settings(const std::string& loginTime, const nlohmann::json& extra) const {
  nlohmann::json values = plainFarmOwner(loginTime);
  // A key in extra replaces the default of the same name.
  for (const auto& [key, value] : extra.items()) values[key] = value;
  std::ofstream(dir_.path() / "settings.json") << values.dump();
  // A registered device holds its owner's key; without one the start asks for a new owner.
  OwnerToken::storeIn(dir_.str(), OwnerKey{42, "farm-owner-token"});
}

std::string FarmData::clockPlus(double seconds) {
  return Util::formatDate(Util::parseLocalDate(kClock) + static_cast<time_t>(seconds), false);
}

// Gives the first column of the first row, or -1 if the database doesn't open, the SQL doesn't
// compile or no row comes. A stored -1 looks the same, and SQLite reads NULL as 0.
int FarmData::scalar(const std::string& sql) const {
  sqlite3* db = nullptr;
  int value = -1;
  if (sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
      value = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
  }
  // SQLite can hand back a handle even when opening fails, so it is closed on every path; closing
  // null does nothing.
  sqlite3_close(db);
  return value;
}
