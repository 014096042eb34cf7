#pragma once

#include <string>
#include <vector>

#include "store/ItemRow.h"

// What a slot of the item shop shows and does, from the bought rows alone.
class ItemShop {
 public:
  static constexpr int kPages = 3;
  static constexpr int kPoopRobot = 1;
  static constexpr int kCleaningPig = 2;
  static constexpr int kVaccine = 3;
  static constexpr int kSawdustFloor = 5;
  static constexpr int kStrawFloor = 6;
  static constexpr int kGrazingField = 7;
  static constexpr int kFirstExpansion = 8;
  static constexpr int kSecondExpansion = 9;
  static constexpr int kNormalTicket = 10;
  static constexpr int kRareTicket = 11;
  static constexpr int kPostBox = 12;

  enum class Mark { None, Installed, Stored };
  enum class Press { Buy, Switch, Nothing, NeedsRankA };

  // The items of a page's slots, in slot order; none for a page that does not exist.
  static std::vector<int> pageItems(int page);
  // The page an arrow leads to: -1 previous, +1 next; the same page when there is none.
  static int pageAfter(int page, int step);
  static bool hasPreviousPage(int page) { return page > 1; }
  static bool hasNextPage(int page) { return page < kPages; }

  static bool isTicket(int item) { return item == kNormalTicket || item == kRareTicket; }
  static bool owns(const std::vector<ItemRow>& rows, int item);
  static bool installed(const std::vector<ItemRow>& rows, int item);

  // The item a slot sells: the second expansion once the first is owned.
  static int slotItem(int item, const std::vector<ItemRow>& rows);
  // The mark on a slot; the expansions' slot shows the second one's state once it sells it.
  static Mark slotMark(int item, const std::vector<ItemRow>& rows);
  // What pressing a slot does.
  static Press press(int item, const std::vector<ItemRow>& rows, bool rankAUnlocked);

  // The slot's picture and the popups' picture.
  static std::string picture(int item);
  // The item that may not be installed together with this one; 0 for none.
  static int excludedBy(int item);
  // The farm is full when the living pigs take every place the expansions give.
  static bool farmFull(int pigsRaised, const std::vector<ItemRow>& rows);
};
