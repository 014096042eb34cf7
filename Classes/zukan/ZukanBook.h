#pragma once

#include <optional>
#include <set>
#include <vector>

#include "store/BreedRow.h"

// Where each breed stands in the picture book: fourteen pages, six ordinary breeds on
// each of the first thirteen, the special breeds on the last one.
class ZukanBook {
 public:
  static constexpr int kPageCount = 14;
  static constexpr int kBreedsPerPage = 6;
  static constexpr int kLastOrdinaryBreed = 78;
  static constexpr int kColumns = 2;

  // The breeds of a page in breed-number order. The last page holds the old and sick
  // pigs, and the two rarest breeds once every page bonus has been received.
  // Empty for a page outside 1 to 14.
  static std::vector<int> breedsOnPage(int page, bool allPagesComplete);

  // Grid place of the i-th breed of a page: odd breeds in the left column, even ones
  // in the right, two breeds a row from the top.
  struct Slot {
    int column;  // 0 left, 1 right
    int row;     // 0 top
  };
  static Slot slotOf(int indexOnPage, int breed);

  // The page one step on (forward) or back, held within 1 to 14.
  static int turnedPage(int page, bool forward);

  // Every breed of the page has been shipped at least once.
  static bool isPageComplete(const std::vector<int>& breedsShown, const std::set<int>& discovered);

  // Where the breed's row stands in the full breed list (file order), or -1 for a
  // number that has no row.
  static int masterIndex(int breed);
  // The breed's row: looked up by its place, and by its number when the list is not in
  // the expected order (a damaged or older data file). Nothing when there is no row.
  static std::optional<BreedRow> findBreed(const std::vector<BreedRow>& breeds, int breed);
};
