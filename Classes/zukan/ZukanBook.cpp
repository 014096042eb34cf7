/*
 * Arithmetic over page and breed numbers that keeps no state: the ordinary pages are computed,
 * while the special breeds come from fixed lists.
 */
#include "zukan/ZukanBook.h"

#include <algorithm>
#include <array>

namespace {

// The last page's breeds, and where they stand after the ordinary 78 in the breed list.
constexpr std::array<int, 2> kLastPageBreeds{900, 901};
constexpr std::array<int, 2> kCompletionBreeds{903, 904};
// The order is that of the rows in the breed list: 900 is expected at index 78, 903 at 80.
constexpr std::array<int, 4> kSpecialBreeds{900, 901, 903, 904};

}  // namespace

std::vector<int> ZukanBook::breedsOnPage(int page, bool allPagesComplete) {
  std::vector<int> breeds;
  if (page < 1 || page > kPageCount) return breeds;
  if (page < kPageCount) {
    // Page 2 starts at 6 * 1 + 1 = 7 and ends at 12.
    for (int i = 0; i < kBreedsPerPage; ++i) breeds.push_back(kBreedsPerPage * (page - 1) + 1 + i);
    return breeds;
  }
  breeds.assign(kLastPageBreeds.begin(), kLastPageBreeds.end());
  if (allPagesComplete) breeds.insert(breeds.end(), kCompletionBreeds.begin(), kCompletionBreeds.end());
  return breeds;
}

// The column follows the breed's parity and not its index, so 900 stands right and 901 left. The
// two breeds of a row must differ in parity, or they would overlap.
ZukanBook::Slot ZukanBook::slotOf(int indexOnPage, int breed) {
  return {breed % 2 == 1 ? 0 : 1, indexOnPage / kColumns};
}

int ZukanBook::turnedPage(int page, bool forward) { return std::clamp(page + (forward ? 1 : -1), 1, kPageCount); }

// An empty list counts as complete.
bool ZukanBook::isPageComplete(const std::vector<int>& breedsShown, const std::set<int>& discovered) {
  return std::all_of(breedsShown.begin(), breedsShown.end(),
                     [&discovered](int breed) { return discovered.count(breed) > 0; });
}

int ZukanBook::masterIndex(int breed) {
  if (breed >= 1 && breed <= kLastOrdinaryBreed) return breed - 1;
  const auto special = std::find(kSpecialBreeds.begin(), kSpecialBreeds.end(), breed);
  if (special == kSpecialBreeds.end()) return -1;
  return kLastOrdinaryBreed + static_cast<int>(special - kSpecialBreeds.begin());
}

std::optional<BreedRow> ZukanBook::findBreed(const std::vector<BreedRow>& breeds, int breed) {
  const int index = masterIndex(breed);
  // A number outside the known ones stops here, even if the list has a row for it.
  if (index < 0) return std::nullopt;
  if (index < static_cast<int>(breeds.size()) && breeds[index].pNo == breed) return breeds[index];
  const auto found =
      std::find_if(breeds.begin(), breeds.end(), [breed](const BreedRow& row) { return row.pNo == breed; });
  if (found == breeds.end()) return std::nullopt;
  return *found;
}
