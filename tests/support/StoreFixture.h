#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LogFolder.h"

// A fresh writable directory (database, settings, device id) and asset root per
// test, and a copy of the log to look at.
class StoreFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Everything logged since SetUp (or the last clearLog).
  std::string logText() const { return folder_->logText(); }
  void clearLog() { folder_->clearLog(); }
  // Writes a file under the asset root.
  void writeAsset(const std::string& name, const std::string& contents) const;
  // Runs raw SQL on the game database, for checks the game's own API cannot make.
  std::string sqlScalar(const std::string& sql) const;

  std::string dir_;
  std::string assets_;

 private:
  std::optional<LogFolder> folder_;
};
