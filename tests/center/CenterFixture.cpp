/*
 * Adds points to the base fixture's data and counts pig rows over two queries.
 */
#include "CenterFixture.h"

#include "store/Util.h"

void CenterFixture::SetUp() {
  MasterDataFixture::SetUp();
  data_->points(3000);
}

int CenterFixture::pigRows() const {
  return static_cast<int>(Util::getAllPigData(true, 5).size() + Util::getAllPigData(false, 0).size());
}
