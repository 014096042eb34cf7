#pragma once

#include <array>
#include <string>
#include <vector>

// The practice field's bookkeeping: the streak of hits, the trees a long streak
// brings, where a stopped practice resumes, and the streak prizes.
class PracticeRules {
 public:
  // Breeds without a food condition, classes 1 to 3 only.
  static int practiceClass(int r);

  struct Streak {
    int streak;
    int record;
    bool flash;  // a positive multiple of ten
  };
  static Streak afterShot(bool hit, int streak, int record);

  // Blocking trees 0 to 3 by the streak they need.
  static constexpr std::array<int, 4> kTreeStreaks{5, 15, 27, 47};
  static int treesFor(int streak);

  struct Resume {
    int pigSum;     // "startPigSum"
    int huntCount;  // "startHuntCount"
  };
  static constexpr Resume kFreshStart{5, 2};
  // Stopping after a hit with `shotsLeft` and `released` piglets gone; too few
  // piglets or shots left gives a fresh start.
  static Resume stopAfterHit(int shotsLeft, int released);

  struct Prize {
    int streak;
    int rareTicket;  // 0 normal, 1 rare
    int tickets;
  };
  static constexpr std::array<Prize, 4> kPrizes{{{10, 0, 1}, {20, 0, 3}, {30, 1, 1}, {50, 1, 3}}};
  // The first prize the record reaches that is not yet taken; nullptr for none.
  // `taken[i]` is the key of kPrizes[i].
  static const Prize* nextPrize(int record, const std::array<bool, 4>& taken);
};

// One answer of the hunt ranking: "n,owner,score,name,rank,..." cut into fields.
struct HuntRankEntry {
  int ownerNo = 0;
  int score = 0;
  std::string name;
  int rank = 0;
};

class HuntRanking {
 public:
  static constexpr int kPerPage = 10;
  // Entries as many as the count announces and the fields hold.
  static std::vector<HuntRankEntry> parse(const std::vector<std::string>& fields);
  static int pageCount(size_t entries);
  // Page 1 to pageCount; the entries of that page.
  static std::vector<HuntRankEntry> page(const std::vector<HuntRankEntry>& entries, int page);
};
