#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ZukanData.h"

// A fresh data folder per test with the English master tables of the shipped data files.
class ZukanFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The settings as the next run reads them from disk.
  void reopenSettings() const;

  std::string dir_;
  std::unique_ptr<ZukanData> data_;
};
