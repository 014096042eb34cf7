/*
 * Adds farm pigs and whole shipped pages to the prepared data.
 */
#include "ZukanData.h"

#include "store/Util.h"
#include "zukan/ZukanBook.h"

void ZukanData::living(int breed) { Util::regData(nextArrival(), breed, 700, 0, 30, 1); }

void ZukanData::shippedPage(int page) { shipped(ZukanBook::breedsOnPage(page, false)); }
