/*
 * Gives each farm test its own folder, database and settings, with the clock frozen at a fixed
 * local noon. Time moves only when a test advances it, so ages and meal times come out exact.
 * TearDown puts the clock back on real time, since it is shared by the whole process.
 */
#include "FarmFixture.h"

#include "engine/base/DeviceClock.h"
#include "engine/base/FileUtils.h"
#include "engine/storage/SettingsStore.h"
#include "store/Util.h"

namespace {
// A plain weekday noon, far from any daylight-saving switch.
constexpr const char* kStart = "2026-06-10 12:00:00";
}  // namespace

void FarmFixture::SetUp() {
  folder_.emplace();
  dir_ = folder_->str();
  eng::FileUtils::shared().setWritablePath(dir_ + "/data");
  eng::SettingsStore::shared().open(dir_ + "/data");
  // The log starts here: what opening the store says is not the test's.
  folder_->clearLog();
  // Set before init_app(), so that whatever reads the device clock from there on sees the test's
  // time.
  eng::DeviceClock::useVirtualTime(static_cast<double>(Util::parseLocalDate(kStart)));
  Util::init_app();
}

void FarmFixture::TearDown() {
  eng::DeviceClock::useRealTime();
  folder_.reset();
}

void FarmFixture::addBreed(const Breed& b) {
  // The fields go by position, so their order must stay as it is.
  Util::regAboutData({std::to_string(b.pNo), "breed", b.eatable, "0", std::to_string(b.food),
                      std::to_string(b.eatableTime), std::to_string(b.isExer), "hello", "1", "about", "1000", "100",
                      b.noYoung, std::to_string(b.lifeSpan), ""});
}

int FarmFixture::addPig(int bType, int nType, int weight) {
  const std::string arrival = Util::nowDateStr();
  Util::regData(arrival, bType, nType, 0, weight, 1);
  // The new pig is looked up by its arrival text alone.
  return Util::getPigNo(arrival);
}

void FarmFixture::feed(int no, int weight, const std::string& history) { Util::eatPigFood(no, weight, history); }

PigRow FarmFixture::pig(int no) {
  const std::optional<PigRow> row = Util::getPigData(no);
  // A missing pig fails the test without stopping it; the caller goes on with a default row.
  EXPECT_TRUE(row.has_value()) << "pig " << no;
  return row.value_or(PigRow{});
}

void FarmFixture::advanceHours(double hours) { eng::DeviceClock::advance(hours * 3600.0); }

void FarmFixture::advanceSeconds(double seconds) { eng::DeviceClock::advance(seconds); }

eng::Random48 FarmFixture::seeded(long seed) {
  eng::Random48 random;
  random.seed(seed);
  return random;
}
