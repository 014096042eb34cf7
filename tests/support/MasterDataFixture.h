#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LogFolder.h"

// A fresh data folder per test, filled through `Data` (a PreparedData) with the English
// master tables of the shipped data files, and the log of the test to look at.
template <class Data>
class MasterDataFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.emplace();
    dir_ = folder_->str();
    data_ = std::make_unique<Data>(dir_ + "/data");
    data_->importMasterData(1);
  }
  void TearDown() override {
    data_.reset();
    folder_.reset();
  }

  // Everything logged since SetUp.
  std::string logText() const { return folder_->logText(); }

  std::string dir_;
  std::unique_ptr<Data> data_;

 private:
  std::optional<LogFolder> folder_;
};
