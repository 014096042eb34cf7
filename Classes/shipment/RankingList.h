#pragma once

#include <optional>
#include <string>
#include <vector>

// One answer of "pig/ranking_103.php" as a scene keeps it: the entries in the order
// received, the page shown and whose rows are the player's.
class RankingList {
 public:
  // Rank lists carry the server's ranks; breed lists are ranked here by weight.
  enum class Kind { Points, PigsShipped, EventCourse, Breed };
  // The owner field of the request: 1 asks for the top, the owner number for the own place.
  enum class Mode { OwnPlace = 0, Top = 1 };

  static constexpr int kRankPage = 10;
  static constexpr int kBreedPage = 7;

  struct Entry {
    int ownerNo = 0;
    int value = 0;  // points, pigs, or kilograms
    std::string name;
    int rank = 0;  // the server's, or the shared breed rank
  };

  enum class Colour { Black, Red, Blue };
  struct Line {
    int rank = 0;
    int value = 0;
    std::string name;
    Colour colour = Colour::Black;
  };

  // Reads the answer's fields. Nothing when field 0 is not a count or an entry's
  // number fields are not numbers. A count promising more entries than the answer
  // holds keeps the whole entries there are. Opens at the page the mode asks for.
  static std::optional<RankingList> read(Kind kind, Mode mode, const std::vector<std::string>& fields, int ownerNo);

  Kind kind() const { return kind_; }
  Mode mode() const { return mode_; }
  const std::vector<Entry>& entries() const { return entries_; }
  int page() const { return page_; }
  int pageSize() const { return kind_ == Kind::Breed ? kBreedPage : kRankPage; }
  int pageCount() const;
  bool hasNext() const { return page_ < pageCount(); }
  bool hasPrevious() const { return page_ > 1; }
  // Shows `page`, kept within 1 and the page count.
  void setPage(int page);
  // Moves by `delta` pages within 1 and the page count; false when it stayed.
  bool turn(int delta);
  // The lines of the current page, top to bottom.
  std::vector<Line> pageLines() const;

  // The page holding the player's row (page 1 when there is none).
  int ownPlacePage() const;
  // Shared ranks for weights ordered heaviest first: 180 175 175 170 -> 1 2 2 4.
  static std::vector<int> sharedRanks(const std::vector<int>& weights);
  // The event course blue: places 1 to 100 and every hundredth from 200.
  static bool prizeRank(int rank) { return rank <= 100 || (rank >= 200 && rank % 100 == 0); }

 private:
  RankingList(Kind kind, Mode mode, std::vector<Entry> entries, int ownerNo);
  int fieldsPerEntry() const { return kind_ == Kind::Breed ? 3 : 4; }
  static std::optional<Entry> readEntry(Kind kind, const std::vector<std::string>& fields, size_t first);
  Colour colourOf(const Entry& entry) const;

  Kind kind_;
  Mode mode_;
  std::vector<Entry> entries_;
  int ownerNo_ = 0;
  int page_ = 1;
};
