/*
 * Checks how the book's progress is worked out from shipped pigs and kept in the settings: moving
 * an old page flag, paying page bonuses, announcing the full book and clearing new badges. Tests
 * write their starting state through data_ and then call ZukanProgress. Where a result has to
 * last, the settings are reopened first, so that the checks read what reached the disk.
 */
#include <gtest/gtest.h>

#include <optional>

#include "ZukanFixture.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"
#include "zukan/ZukanBook.h"
#include "zukan/ZukanProgress.h"

namespace {

// Tells a missing key from a stored false, so a migration case can demand that page_14 was not
// written at all.
std::optional<bool> storedBool(const std::string& key) {
  const auto& store = eng::SettingsStore::shared();
  if (!store.has(key)) return std::nullopt;
  return store.getBool(key);
}

// Marks an inclusive range of pages as paid. With to = 0 the loop does not run, which is how a
// completion case gets a book with no page paid.
void setPages(int from, int to) {
  for (int page = from; page <= to; ++page) Settings::set(SettingsKeys::page, page, true);
  eng::SettingsStore::shared().flush();
}

// Without v130, a true page_12 moves to page_14 and page_12 becomes false; a false page_12 leaves
// page_14 absent. With v130 already set, nothing moves.
struct MigrationCase {
  const char* name;
  bool page12;
  bool v130;
  bool page12After;
  std::optional<bool> page14After;
};

class MigrationTest : public ZukanFixture, public testing::WithParamInterface<MigrationCase> {};

TEST_P(MigrationTest, OldLastPageFlagMovesOnceAndIsStored) {
  const MigrationCase& c = GetParam();
  data_->setBool("page_12", c.page12);
  // Written only when true, so the old stores lack the key instead of holding false.
  if (c.v130) data_->setBool("v130", true);

  ZukanProgress::migratePageFlags();
  reopenSettings();
  EXPECT_EQ(storedBool("page_12"), c.page12After);
  EXPECT_EQ(storedBool("page_14"), c.page14After);
  EXPECT_EQ(storedBool("v130"), true);

  // A second visit changes nothing, even when page 12 has been completed since.
  data_->setBool("page_12", true);
  // v130 is stored by now, so page_12 must stay where it is. In the OldStoreWithoutPage12 case a
  // second move would show up as a new page_14.
  ZukanProgress::migratePageFlags();
  EXPECT_EQ(storedBool("page_12"), true);
  EXPECT_EQ(storedBool("page_14"), c.page14After);
}

INSTANTIATE_TEST_SUITE_P(Stores, MigrationTest,
                         testing::Values(MigrationCase{"OldStore", true, false, false, true},
                                         MigrationCase{"OldStoreWithoutPage12", false, false, false, std::nullopt},
                                         MigrationCase{"AlreadyMigrated", true, true, true, std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

using PageBonusTest = ZukanFixture;

// Breeds 7 to 11 leave page 2 one short, and 12 makes the bonus due. The first claim takes the
// tickets from 2 to 3; the second returns false and must not pay again.
TEST_F(PageBonusTest, PageWithItsSixthBreedFoundPaysOneTicketOnce) {
  data_->setInt("rare_chiket", 2);
  const std::vector<int> page2 = ZukanBook::breedsOnPage(2, false);
  data_->shipped({7, 8, 9, 10, 11});
  EXPECT_FALSE(ZukanProgress::isPageBonusDue(2, page2, ZukanProgress::discoveredBreeds()));

  data_->shipped({12});
  ASSERT_TRUE(ZukanProgress::isPageBonusDue(2, page2, ZukanProgress::discoveredBreeds()));
  EXPECT_TRUE(ZukanProgress::claimPageBonus(2));
  EXPECT_FALSE(ZukanProgress::claimPageBonus(2));

  reopenSettings();
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 3);
  EXPECT_TRUE(ZukanProgress::isPageBonusReceived(2));
  EXPECT_FALSE(ZukanProgress::isPageBonusDue(2, page2, ZukanProgress::discoveredBreeds()));
  EXPECT_FALSE(ZukanProgress::isPageBonusReceived(1));
}

// The second argument of shipped is the price, and a price of 0 still counts as a discovery. Breed
// 6 is at first only alive on the farm, so page 1 stays one short until it is shipped too.
TEST_F(PageBonusTest, ShippedForNothingCountsAndLivingPigsDoNot) {
  data_->shipped({1, 2, 3, 4, 5}, 0);
  data_->living(6);
  const std::vector<int> page1 = ZukanBook::breedsOnPage(1, false);
  EXPECT_EQ(ZukanProgress::discoveredBreeds(), (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(ZukanProgress::isPageBonusDue(1, page1, ZukanProgress::discoveredBreeds()));
  data_->shipped({6}, 0);
  EXPECT_TRUE(ZukanProgress::isPageBonusDue(1, page1, ZukanProgress::discoveredBreeds()));
}

// The bonus is claimed while the page lists two breeds. Once the book is complete it lists four,
// so the same found set no longer fills it. Shipping 903 and 904 fills it again, but the stored
// flag for page 14 keeps the ticket count at 1.
TEST_F(PageBonusTest, LastPageIsCompleteWithTheOldAndSickPigAloneUntilTheBookIs) {
  data_->shipped({900, 901});
  const std::set<int> found = ZukanProgress::discoveredBreeds();
  EXPECT_TRUE(ZukanProgress::isPageBonusDue(14, ZukanBook::breedsOnPage(14, false), found));
  ASSERT_TRUE(ZukanProgress::claimPageBonus(14));

  // With every bonus received the page grows by two silhouettes but pays nothing new.
  setPages(1, 13);
  ASSERT_TRUE(ZukanProgress::allPagesComplete());
  const std::vector<int> grown = ZukanBook::breedsOnPage(14, true);
  EXPECT_FALSE(ZukanBook::isPageComplete(grown, found));
  EXPECT_FALSE(ZukanProgress::isPageBonusDue(14, grown, found));
  data_->shipped({903, 904});
  EXPECT_FALSE(ZukanProgress::isPageBonusDue(14, grown, ZukanProgress::discoveredBreeds()));
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 1);
}

// Pages 0 and 15 are the nearest numbers outside the book, so both ends of the range are checked.
TEST_F(PageBonusTest, ClaimOutsideTheBookPaysNothing) {
  EXPECT_FALSE(ZukanProgress::claimPageBonus(0));
  EXPECT_FALSE(ZukanProgress::claimPageBonus(15));
  EXPECT_EQ(Settings::get(SettingsKeys::rare_chiket), 0);
}

// Completion is due when all 14 pages are paid and page_all is not set: 13 pages are too few, and
// 14 with page_all have been announced already.
struct CompletionCase {
  int pagesReceived;  // pages 1..n have their bonus
  bool pageAll;
  bool due;
};

class FullCompletionTest : public ZukanFixture, public testing::WithParamInterface<CompletionCase> {};

TEST_P(FullCompletionTest, DueOnceAfterEveryPageBonus) {
  setPages(1, GetParam().pagesReceived);
  if (GetParam().pageAll) data_->setBool("page_all", true);
  EXPECT_EQ(ZukanProgress::isFullCompletionDue(ZukanProgress::allPagesComplete()), GetParam().due);
  // Only the case of 14 pages without page_all goes on to check that the announcement is
  // remembered after a reopen.
  if (!GetParam().due) return;
  ZukanProgress::markFullCompletionShown();
  reopenSettings();
  EXPECT_FALSE(ZukanProgress::isFullCompletionDue(ZukanProgress::allPagesComplete()));
}

INSTANTIATE_TEST_SUITE_P(Books, FullCompletionTest,
                         testing::Values(CompletionCase{13, false, false}, CompletionCase{14, false, true},
                                         CompletionCase{14, true, false}, CompletionCase{0, false, false}));

TEST_F(PageBonusTest, AMissingMiddlePageKeepsTheBookIncomplete) {
  setPages(1, 14);
  // Page 14 stays flagged, so this fails if only the last page is looked at.
  data_->setBool("page_7", false);
  EXPECT_FALSE(ZukanProgress::allPagesComplete());
}

TEST_F(PageBonusTest, NewBadgeIsClearedOnDiskWhenSeen) {
  data_->setBool("virgin_3", true);
  EXPECT_TRUE(ZukanProgress::isNew(3));
  EXPECT_FALSE(ZukanProgress::isNew(4));
  ZukanProgress::markSeen(3);
  reopenSettings();
  EXPECT_FALSE(ZukanProgress::isNew(3));
}

}  // namespace
