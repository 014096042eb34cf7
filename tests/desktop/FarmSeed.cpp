// Prepares a data folder in which the game opens on a busy farm: a registered owner, five
// young pigs, three foods put out and ten droppings, all dated at the clock the stages are
// started with (local time).
//
//   desktop_farm_seed DIR "YYYY-MM-DD HH:MM:SS"
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/app/Application.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "RegisteredStart.h"
#include "server/OwnerToken.h"
#include "store/Util.h"

namespace {

constexpr int kPigs = 5, kFoods = 3, kDroppings = 10;

bool writeSettings(const std::string& dir, const std::string& loginTime) {
  const nlohmann::json values = plainFarmOwner(loginTime);
  std::ofstream out(dir + "/" + eng::SettingsStore::kFileName);
  out << values.dump();
  // A registered device holds its owner's key; without one the start asks for a new owner.
  return static_cast<bool>(out) && OwnerToken::storeIn(dir, OwnerKey{42, "seed-owner-token"});
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DIR \"YYYY-MM-DD HH:MM:SS\"\n", argv[0]);
    return 2;
  }
  const std::string dir = argv[1], clock = argv[2];
  const std::time_t start = Util::parseLocalDate(clock);
  if (start <= 0) {
    std::fprintf(stderr, "not a local date-time: %s\n", clock.c_str());
    return 2;
  }
  eng::FileUtils::shared().setAssetRoot(HOG_ASSETS_DIR);
  eng::FileUtils::shared().setWritablePath(dir);
  eng::SettingsStore::shared().open(dir);
  eng::DeviceClock::useVirtualTime(static_cast<double>(start));
  Util::init_app();
  for (const auto file :
       {Util::MasterFile::Breeds, Util::MasterFile::FoodKinds, Util::MasterFile::ItemKinds, Util::MasterFile::Guide}) {
    if (Util::importMasterFile(file, eng::kLanguageEnglish) <= 0) {
      std::fprintf(stderr, "cannot import the master data from %s\n", HOG_ASSETS_DIR);
      return 1;
    }
  }
  // Arrival texts tell the pigs apart: one a minute before the clock, each its own young look.
  for (int i = 0; i < kPigs; ++i) Util::regData(Util::formatDate(start - 60 * (i + 1), false), 1, 700 + i, 0, 10, 1);
  for (int i = 0; i < kFoods; ++i) Util::regFoodPosiData(i + 1, 80 + 80 * i, 180);
  for (int i = 0; i < kDroppings; ++i) Util::regUnchidData(1, 30 + 28 * i, 120 + (i % 3) * 30);
  if (!writeSettings(dir, Util::formatDate(start - 60, false))) {
    std::fprintf(stderr, "cannot write the settings in %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
