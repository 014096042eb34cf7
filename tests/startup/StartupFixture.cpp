/*
 * Gives each test its own folder, asset root, settings store and stopped clock, and returns to
 * real time afterwards. These are shared by the whole process, so a derived SetUp that skips this
 * one would work on whatever the last test left. The helpers then move the clock or write small
 * asset files.
 */
#include "StartupFixture.h"

#include <filesystem>
#include <fstream>

#include "ClockTexts.h"
#include "engine/base/DeviceClock.h"
#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "store/Util.h"

void StartupFixture::SetUp() {
  // Must come before setLocalNow, which reads its text as local time: noon in Tokyo is 03:00 UTC.
  useTokyoTime();
  folder_.emplace();
  dir_ = folder_->str();
  data_ = dir_ + "/data";
  assets_ = dir_ + "/assets";
  std::filesystem::create_directories(assets_);
  eng::FileUtils::shared().setWritablePath(data_);
  eng::FileUtils::shared().setAssetRoot(assets_);
  eng::FileUtils::shared().setSearchPaths({});
  eng::SettingsStore::shared().open(data_);
  // The log starts here: what opening the store says is not the test's.
  folder_->clearLog();
  setLocalNow("2026-05-10 12:00:00");
}

void StartupFixture::TearDown() {
  eng::DeviceClock::useRealTime();
  // logText() dereferences folder_, so it cannot be called after this.
  folder_.reset();
}

void StartupFixture::setLocalNow(const std::string& localText) {
  eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(localText)));
}

void StartupFixture::writeAsset(const std::string& name, const std::string& contents) const {
  std::ofstream(assets_ + "/" + name, std::ios::binary) << contents;
}

void StartupFixture::writeMasterData() const {
  const std::string header =
      "pNo,name,eatable,food_comp,food,eatable_time,isExer,arrival,rare,zukan,max,min,no_young,lifeSpan,place\n";
  writeAsset("pig_kinds.csv", header + "1,しろぶた,,0,3,2,0,こんにちは,1,ふつう,800,200,700,12,\n");
  writeAsset("pig_kinds_en.csv", header + "1,White,,0,3,2,0,Hi,1,Plain,800,200,700,12,\n");
  writeAsset("food_kinds.csv", "no,name,price,about\n1,とうもろこし,120,あまい\n");
  writeAsset("food_kinds_en.csv", "no,name,price,about\n1,Corn,120,Sweet\n");
  writeAsset("item_kinds.csv", "no,name,price,about\n1,床,5000,きれい\n");
  writeAsset("item_kinds_en.csv", "no,name,price,about\n1,Floor,5000,Clean\n");
  writeAsset("about_game.csv", "no,name,about\n1,基本,育てよう\n");
  writeAsset("about_game_en.csv", "no,name,about\n1,Basics,Feed your pigs\n");
}
