#pragma once

#include "MasterDataFixture.h"
#include "PreparedData.h"
#include "hunt/HuntDraw.h"

// A fresh data folder per test with the English master tables of the shipped breed file.
class HuntFixture : public MasterDataFixture<PreparedData> {
 protected:
  // Stores what the hunting map and the picture book leave behind.
  void storeSetup(int area, int ticket, int completePages) const;
};

// A setup without the store, for the rules that only read it.
HuntSetup huntSetup(int area, bool rare, bool grazing, bool pages);
