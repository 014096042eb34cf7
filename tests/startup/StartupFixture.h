#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LogFolder.h"

#include "server/ServerAnswer.h"

// A fresh writable directory and asset root per test, the clock stopped at a chosen
// local time (Tokyo time, so local and UTC differ), and a copy of the log.
class StartupFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stops the device clock at this local date-time text.
  void setLocalNow(const std::string& localText);
  std::string logText() const { return folder_->logText(); }
  // Tiny Japanese and English master data files (one breed each, named by language).
  void writeMasterData() const;
  void writeAsset(const std::string& name, const std::string& contents) const;

  static ServerAnswer ok(const std::string& body) { return ServerAnswer::classify(true, 200, body); }
  static ServerAnswer noConnection() { return ServerAnswer::classify(false, -1, ""); }
  static ServerAnswer httpError() { return ServerAnswer::classify(false, 500, ""); }
  static ServerAnswer maintenance() { return ServerAnswer::classify(true, 200, "-9999"); }

  std::string dir_;
  std::string data_;
  std::string assets_;

 private:
  std::optional<LogFolder> folder_;
};
