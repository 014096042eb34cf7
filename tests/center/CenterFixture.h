#pragma once

#include "CenterData.h"
#include "MasterDataFixture.h"

// A fresh data folder per test with the English master tables of the shipped data
// files and 3000 points, as a newly registered player has them.
class CenterFixture : public MasterDataFixture<CenterData> {
 protected:
  void SetUp() override;

  int pigRows() const;
};
