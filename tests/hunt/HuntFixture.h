#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CenterData.h"
#include "hunt/HuntDraw.h"

// A fresh data folder per test with the English master tables of the shipped breed file.
class HuntFixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Stores what the hunting map and the picture book leave behind.
  void storeSetup(int area, int ticket, int completePages) const;

  std::string dir_;
  std::unique_ptr<CenterData> data_;
};

// A setup without the store, for the rules that only read it.
HuntSetup huntSetup(int area, bool rare, bool grazing, bool pages);
