#include "ZukanFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"

void ZukanFixture::SetUp() {
  char pattern[] = "/tmp/hog_zukan_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
  eng::setLogFile(dir_ + "/log.txt");
  data_ = std::make_unique<ZukanData>(dir_ + "/data");
  data_->importMasterData(1);
}

void ZukanFixture::TearDown() {
  eng::setLogFile("");
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

void ZukanFixture::reopenSettings() const { eng::SettingsStore::shared().open(dir_ + "/data"); }
