/*
 * Works out the numbers of a practice and cuts the ranking answer into pages. Each function
 * depends on its arguments and fixed tables alone, so callers keep the streak, record and prize
 * flags themselves. The ranking goes through parse once and then through pageCount and page for
 * each view.
 */
#include "hunt/PracticeRules.h"

#include <algorithm>

#include "store/Util.h"

int PracticeRules::practiceClass(int r) {
  if (r >= 9 && r <= 11) return 3;
  if (r >= 25 && r <= 28) return 2;
  return 1;
}

PracticeRules::Streak PracticeRules::afterShot(bool hit, int streak, int record) {
  const int next = hit ? streak + 1 : 0;
  // A hit at streak 9 with record 9 gives 10, 10 and a flash; a miss resets the streak but keeps
  // the record.
  return {next, std::max(record, next), next > 0 && next % 10 == 0};
}

int PracticeRules::treesFor(int streak) {
  return static_cast<int>(
      std::count_if(kTreeStreaks.begin(), kTreeStreaks.end(), [streak](int s) { return streak >= s; }));
}

PracticeRules::Resume PracticeRules::stopAfterHit(int shotsLeft, int released) {
  const int shots = shotsLeft - 1;
  const int piglets = 5 - released - 1;
  // With 2 shots left and 1 piglet released the run resumes with 3 piglets and 1 shot; a second
  // released piglet would leave 2 and start afresh.
  if (shots < 0 || piglets <= 2) return kFreshStart;
  return {piglets, shots};
}

const PracticeRules::Prize* PracticeRules::nextPrize(int record, const std::array<bool, 4>& taken) {
  // Stopping at the first streak above the record works because kPrizes is in rising order.
  for (size_t i = 0; i < kPrizes.size() && record >= kPrizes[i].streak; ++i)
    if (!taken[i]) return &kPrizes[i];
  return nullptr;
}

std::vector<HuntRankEntry> HuntRanking::parse(const std::vector<std::string>& fields) {
  std::vector<HuntRankEntry> entries;
  if (fields.empty()) return entries;
  const int count = std::max(0, Util::leadingInt(fields[0]));
  // A short answer gives the entries it holds, never a read past its end.
  for (size_t i = 0; i < static_cast<size_t>(count) && 1 + 4 * i + 3 < fields.size(); ++i) {
    const size_t at = 1 + 4 * i;
    entries.push_back({Util::leadingInt(fields[at]), Util::leadingInt(fields[at + 1]), fields[at + 2],
                       Util::leadingInt(fields[at + 3])});
  }
  return entries;
}

// Rounds up: 21 entries make 3 pages, none make 0.
int HuntRanking::pageCount(size_t entries) { return static_cast<int>((entries + kPerPage - 1) / kPerPage); }

std::vector<HuntRankEntry> HuntRanking::page(const std::vector<HuntRankEntry>& entries, int page) {
  const size_t from = static_cast<size_t>(std::max(0, page - 1)) * kPerPage;
  if (from >= entries.size()) return {};
  const size_t to = std::min(entries.size(), from + kPerPage);
  return {entries.begin() + static_cast<long>(from), entries.begin() + static_cast<long>(to)};
}
