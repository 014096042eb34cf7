#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CenterData.h"

// A fresh data folder per test with the English master tables of the shipped data
// files and 3000 points, as a newly registered player has them.
class CenterFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Everything logged since SetUp.
  std::string logText() const;
  int pigRows() const;

  std::string dir_;
  std::unique_ptr<CenterData> data_;
};
