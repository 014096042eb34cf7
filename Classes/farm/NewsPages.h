#pragma once

#include <ctime>
#include <string>
#include <utility>
#include <vector>

// What the newspaper's pages say: the statistics, the shipping-price top three
// and the lucky numbers, ten to a page, read from the stored flat lists.
class NewsPages {
 public:
  static constexpr int kFixedPages = 2;
  static constexpr int kLuckyPerPage = 10;
  static constexpr int kFieldsPerEntry = 5;

  // One entry of a stored list. In the top three `value` is the price and
  // `number` the rank; among the lucky numbers `number` is the lucky number.
  struct Entry {
    int value = 0;
    int owner = 0;
    int number = 0;
    std::string name;
  };
  struct Line {
    std::string text;
    bool mine = false;  // the player's own entry, shown red
  };

  // At most `count` entries, and never more than the list holds.
  static std::vector<Entry> rankers(const std::string& list, int count);
  static std::vector<Entry> getters(const std::string& list, int count);

  static int pageCount(int getterSum);
  // The page after turning by `step` (-1 or +1), kept within 1..pages.
  static int turned(int page, int step, int pages);
  static std::string title(int page, bool japanese);
  static std::string pageNumber(int page, int pages);

  static std::vector<std::string> statsLines(int pigSum, int pigSumAgo, int ownerSum, bool japanese);
  static std::vector<Line> rankLines(const std::vector<Entry>& rankers, int ownerNo, bool japanese);
  // Indexes [first, end) of the lucky numbers on page `page` (3 on).
  static std::pair<int, int> luckyRange(int page, int getterSum);
  // The lucky numbers listed on page `page`.
  static std::vector<Entry> onPage(const std::vector<Entry>& getters, int page);
  static std::vector<Line> luckyLines(const std::vector<Entry>& getters, int page, int ownerNo, bool japanese);
  // The rank (top three) or lucky number of the player's first entry among
  // `entries`; 0 when the player is not there.
  static int playersNumber(const std::vector<Entry>& entries, int ownerNo);

  static std::string prizeLines(bool japanese);  // page 2, with the ticket table
  static std::string prizeLine(bool japanese);   // the last page
  static std::string subscribersOnly(bool japanese);

  static std::string masthead(bool japanese);
  static std::string dateLine(std::time_t now, bool japanese);
  // The day before `now`, as the survey date.
  static std::string surveyLine(std::time_t now, bool japanese);
};
