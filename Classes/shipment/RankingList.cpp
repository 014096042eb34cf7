/*
 * Turns the text fields of a ranking answer into entries and serves them page by page. read checks
 * the fields and is the way to a list; the constructor then ranks breed entries and picks the
 * opening page. Pages count from 1, and setPage keeps page_ in range, which pageLines relies on
 * when it computes its first row.
 */
#include "shipment/RankingList.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "shipment/WholeNumber.h"

RankingList::RankingList(Kind kind, Mode mode, std::vector<Entry> entries, int ownerNo)
    : kind_(kind), mode_(mode), entries_(std::move(entries)), ownerNo_(ownerNo) {
  if (kind_ == Kind::Breed) {
    std::vector<int> weights;
    for (const Entry& e : entries_) weights.push_back(e.value);
    const std::vector<int> ranks = sharedRanks(weights);
    for (size_t i = 0; i < entries_.size(); ++i) entries_[i].rank = ranks[i];
  }
  // Breed lists have no own-place mode and always open at the top.
  if (kind_ != Kind::Breed && mode_ == Mode::OwnPlace) page_ = ownPlacePage();
}

std::optional<RankingList::Entry> RankingList::readEntry(Kind kind, const std::vector<std::string>& fields,
                                                         size_t first) {
  // Breed entries hold weight, owner, name; the other kinds hold owner, value, name, rank. The
  // breed rank stays 0 until the constructor fills it in.
  if (kind == Kind::Breed) {
    const auto weight = wholeNumber(fields[first]);
    const auto owner = wholeNumber(fields[first + 1]);
    if (!weight || !owner) return std::nullopt;
    return Entry{*owner, *weight, fields[first + 2], 0};
  }
  const auto owner = wholeNumber(fields[first]);
  const auto value = wholeNumber(fields[first + 1]);
  const auto rank = wholeNumber(fields[first + 3]);
  if (!owner || !value || !rank) return std::nullopt;
  return Entry{*owner, *value, fields[first + 2], *rank};
}

std::optional<RankingList> RankingList::read(Kind kind, Mode mode, const std::vector<std::string>& fields,
                                             int ownerNo) {
  const std::optional<int> count = fields.empty() ? std::nullopt : wholeNumber(fields[0]);
  if (!count || *count < 0) {
    eng::log("ranking answer without a count");
    return std::nullopt;
  }
  const size_t width = kind == Kind::Breed ? 3 : 4;
  // The count check above has ruled out an empty answer, so the subtraction cannot wrap. Ten
  // fields at width 4 give (10 - 1) / 4 = 2 whole entries, and the left-over field is ignored.
  const size_t whole = (fields.size() - 1) / width;
  if (whole < static_cast<size_t>(*count)) eng::log("ranking answer holds %zu of %d entries", whole, *count);
  std::vector<Entry> entries;
  for (size_t k = 0; k < std::min(whole, static_cast<size_t>(*count)); ++k) {
    const std::optional<Entry> entry = readEntry(kind, fields, 1 + width * k);
    // A short answer keeps what it has, but one unreadable number rejects the whole list.
    if (!entry) {
      eng::log("ranking answer entry %zu unreadable", k);
      return std::nullopt;
    }
    entries.push_back(*entry);
  }
  return RankingList(kind, mode, std::move(entries), ownerNo);
}

int RankingList::pageCount() const {
  const int size = pageSize();
  // Rounds up: 11 entries at 10 a page give 20 / 10 = 2 pages. An empty list has 0.
  return (static_cast<int>(entries_.size()) + size - 1) / size;
}

// The inner max keeps the upper bound at 1 for an empty list, since std::clamp needs its bounds in
// order.
void RankingList::setPage(int page) { page_ = std::clamp(page, 1, std::max(1, pageCount())); }

bool RankingList::turn(int delta) {
  const int before = page_;
  setPage(page_ + delta);
  return page_ != before;
}

int RankingList::ownPlacePage() const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    // The first matching row counts: index 23 at 10 a page gives 23 / 10 + 1 = page 3.
    if (entries_[i].ownerNo == ownerNo_) return static_cast<int>(i) / pageSize() + 1;
  }
  return 1;
}

std::vector<int> RankingList::sharedRanks(const std::vector<int>& weights) {
  std::vector<int> ranks;
  int lightest = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    // Only a new lightest weight moves the rank on; the server sends heaviest first.
    if (i == 0 || weights[i] < lightest) {
      // The rank is the position plus one, so a tie leaves a gap after it. The first weight always
      // enters here, so ranks.back() has a value below.
      lightest = weights[i];
      ranks.push_back(static_cast<int>(i) + 1);
    } else {
      ranks.push_back(ranks.back());
    }
  }
  return ranks;
}

RankingList::Colour RankingList::colourOf(const Entry& entry) const {
  // Tested first, so the player's own row is red even at a prize place.
  if (entry.ownerNo == ownerNo_) return Colour::Red;
  if (kind_ == Kind::EventCourse && prizeRank(entry.rank)) return Colour::Blue;
  return Colour::Black;
}

std::vector<RankingList::Line> RankingList::pageLines() const {
  std::vector<Line> lines;
  const size_t from = static_cast<size_t>(page_ - 1) * pageSize();
  const size_t to = std::min(entries_.size(), from + pageSize());
  for (size_t i = from; i < to; ++i) {
    const Entry& e = entries_[i];
    lines.push_back({e.rank, e.value, e.name, colourOf(e)});
  }
  return lines;
}
