#pragma once

#include <set>
#include <vector>

// What the picture book keeps in the settings store: the page bonuses received, the
// full-completion message, the one-time page-flag migration and the "new" badges.
// Every write is flushed before it returns.
class ZukanProgress {
 public:
  // Once per store: an older version kept its last page's bonus under page 12, so a
  // true "page_12" moves to "page_14". Marks "v130" and flushes.
  static void migratePageFlags();

  static bool isPageBonusReceived(int page);
  // Every page bonus from 1 to 14 has been received.
  static bool allPagesComplete();

  // The page's bonus is due: all its breeds found and its bonus not yet received.
  static bool isPageBonusDue(int page, const std::vector<int>& breedsShown, const std::set<int>& discovered);
  // Pays the page bonus once: one rare hunting ticket and the page's flag, in one flush.
  // False when the bonus had already been received (nothing is paid twice).
  static bool claimPageBonus(int page);

  // The full-completion message is due: every page bonus was received when the book
  // was opened and the message has not been shown.
  static bool isFullCompletionDue(bool allPagesCompleteAtOpen);
  static void markFullCompletionShown();

  // The breed's first shipment has not been looked at yet.
  static bool isNew(int breed);
  static void markSeen(int breed);

  // Shipped breeds as a set, for membership checks.
  static std::set<int> discoveredBreeds();
};
