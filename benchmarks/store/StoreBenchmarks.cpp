#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

// A throw-away writable directory with the shipped data files as assets.
class Scratch {
 public:
  Scratch() {
    char pattern[] = "/tmp/hog_store_bench_XXXXXX";
    dir_ = mkdtemp(pattern);
    eng::FileUtils::shared().setWritablePath(dir_);
    eng::FileUtils::shared().setAssetRoot(HOG_RESOURCES_DIR);
    eng::SettingsStore::shared().open(dir_);
    std::ofstream(dir_ + "/device_id") << "bench-device\n";
  }
  ~Scratch() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

 private:
  std::string dir_;
};

// What a first start (or a data-version change) does: drop, create, import the
// four master files line by line.
void BM_MasterDataRebuild(benchmark::State& state) {
  const Scratch scratch;
  for (auto _ : state) Util::rebuildMasterData(Util::kLanguageJapanese);
  state.SetLabel("82 breeds, 8 foods, 12 items, 10 guide pages");
}
BENCHMARK(BM_MasterDataRebuild)->Unit(benchmark::kMillisecond);

// The reads of one farm build: living pigs, every breed, the food kinds, the
// food and droppings on the farm and the items.
void BM_SceneBuildReads(benchmark::State& state) {
  const Scratch scratch;
  Util::rebuildMasterData(Util::kLanguageJapanese);
  // A farm some weeks in: 30 pigs shipped, 5 living.
  for (int i = 0; i < 35; ++i) Util::regData(Util::nowDateStr(), i % 78 + 1, 700, 0, 5, 1);
  for (int no = 1; no <= 30; ++no) Util::shipmentPig(no, 1000);
  for (int i = 0; i < 3; ++i) Util::regFoodPosiData(i + 1, 100, 200);
  for (int i = 0; i < 8; ++i) Util::regUnchidData(1, 50, 60);
  for (const int item : {1, 4, 5, 7, 12}) Util::regBuyItemData(item);
  for (auto _ : state) {
    benchmark::DoNotOptimize(Util::getAllPigData(true, 0));
    benchmark::DoNotOptimize(Util::getAboutAllData());
    for (int kind = 1; kind <= 8; ++kind) benchmark::DoNotOptimize(Util::getFoodAbout(kind));
    benchmark::DoNotOptimize(Util::getAllFoodPosiData());
    benchmark::DoNotOptimize(Util::getAllUnchiData());
    benchmark::DoNotOptimize(Util::getItemAllData());
  }
}
BENCHMARK(BM_SceneBuildReads)->Unit(benchmark::kMillisecond);

// One meal stored: the database write with its tamper seal (two settings flushes).
void BM_SealedPigWrite(benchmark::State& state) {
  const Scratch scratch;
  Util::init_app();
  Util::regData(Util::nowDateStr(), 1, 700, 0, 5, 1);
  const int no = Util::getPigNo(Util::nowDateStr());
  int weight = 5;
  for (auto _ : state) Util::eatPigFood(no, ++weight, "3");
}
BENCHMARK(BM_SealedPigWrite)->Unit(benchmark::kMillisecond);

// The tamper check a purchase consults, over a long history of pigs.
void BM_TamperVerify(benchmark::State& state) {
  const Scratch scratch;
  Util::init_app();
  for (int i = 0; i < state.range(0); ++i) Util::regData(Util::nowDateStr(), 1, 700, 0, 5, 1);
  const TamperCheck check = TamperCheck::forThisDevice();
  check.storePoints(3000);
  for (auto _ : state) benchmark::DoNotOptimize(check.verify());
}
BENCHMARK(BM_TamperVerify)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
