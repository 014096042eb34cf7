#pragma once

#include <string>

#include "PreparedData.h"

// A data folder as a player's device holds it for the picture book: on top of the
// master tables and shipped pigs, pigs still on the farm and whole pages shipped.
class ZukanData : public PreparedData {
 public:
  using PreparedData::PreparedData;

  // A pig still on the farm.
  void living(int breed);
  // Every breed of a page (1 to 14; the last page's two pigs) shipped once.
  void shippedPage(int page);
};
