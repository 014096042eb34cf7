#include "CenterFixture.h"

#include <stdlib.h>

#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "store/Util.h"

void CenterFixture::SetUp() {
  char pattern[] = "/tmp/hog_center_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  dir_ = pattern;
  eng::setLogFile(dir_ + "/log.txt");
  data_ = std::make_unique<CenterData>(dir_ + "/data");
  data_->importMasterData(1);
  data_->points(3000);
}

void CenterFixture::TearDown() {
  eng::setLogFile("");
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

std::string CenterFixture::logText() const { return eng::FileUtils::readWholeFile(dir_ + "/log.txt").value_or(""); }

int CenterFixture::pigRows() const {
  return static_cast<int>(Util::getAllPigData(true, 5).size() + Util::getAllPigData(false, 0).size());
}
