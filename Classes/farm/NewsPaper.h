#pragma once

#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "farm/NewsPages.h"

namespace eng {
class Node;
}

// The daily newspaper on the farm: the new-paper picture on the post box, the
// sheet with its masthead and date, and one page at a time with its arrows.
class NewsPaper {
 public:
  static constexpr int kTag = 8920;
  static constexpr int kPageTag = 8921;
  static constexpr int kNewPaperTag = 8922;
  static constexpr int kZOrder = 1500;
  static constexpr int kPageZ = 3;  // on the sheet

  // What the stored paper holds.
  struct Paper {
    int pigSum = 0;
    int pigSumAgo = 0;
    int ownerSum = 0;
    std::vector<NewsPages::Entry> rankers;
    std::vector<NewsPages::Entry> getters;
    int getterSum = 0;
    int ownerNo = 0;
    bool japanese = false;
    std::time_t now = 0;
    int pages() const { return NewsPages::pageCount(getterSum); }
    static Paper stored(bool japanese);
  };
  // The player's rank and lucky number found on a page (0: not there).
  struct Found {
    int rankerRank = 0;
    int getterRank = 0;
  };

  static bool hasArrived(int pigSum) { return pigSum >= 1; }
  static void showNewPaper(eng::Node& scene, bool tall);
  static void removeNewPaper(eng::Node& scene);

  // The sheet with its masthead, date and close button; a swipe across it calls
  // `onSwipe` with -1 or +1. nullptr when a picture is missing.
  static std::shared_ptr<eng::Node> create(const Paper& paper, std::function<void()> onClose,
                                           std::function<void(int step)> onSwipe);
  // Replaces the page shown on the sheet; `onTurn` gets -1 or +1 from the arrows.
  static Found showPage(eng::Node& sheet, const Paper& paper, int page, std::function<void(int step)> onTurn);
};
