#pragma once

#include "MasterDataFixture.h"
#include "ZukanData.h"

// A fresh data folder per test with the English master tables of the shipped data files.
class ZukanFixture : public MasterDataFixture<ZukanData> {
 protected:
  // The settings as the next run reads them from disk.
  void reopenSettings() const;
};
