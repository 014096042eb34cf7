/*
 * Turns breed rows and page numbers into the strings, font sizes and food lists the popups show,
 * choosing Japanese or English by the flag given at construction. breedFacts does the main
 * assembly and relies on preferredFoods to settle whether the preference carries icons or text.
 * Nothing is drawn or stored here.
 */
#include "zukan/ZukanTexts.h"

#include <algorithm>

#include "store/Util.h"
#include "zukan/ZukanBook.h"

namespace {

constexpr size_t kJapaneseCommentLines = 4;
constexpr float kSplitNameSize = 14;
constexpr float kWholeNameSize = 18;

// "%s%d%s", as the popups build their counted texts.
std::string framed(const std::string& before, int number, const std::string& after) {
  return before + std::to_string(number) + after;
}

}  // namespace

std::string ZukanTexts::pageLabel(int page) { return framed("", page, "/" + std::to_string(ZukanBook::kPageCount)); }

ZukanTexts::Title ZukanTexts::breedTitle(const std::string& name) {
  if (name.find('/') == std::string::npos) return {name, kWholeNameSize};
  const std::vector<std::string> parts = Util::split(name, '/');
  // A missing part becomes an empty string instead of an index past the end, and parts after the
  // second are dropped: "A/B/C" shows as "A B".
  const std::string first = parts.empty() ? "" : parts[0];
  const std::string second = parts.size() > 1 ? parts[1] : "";
  return {first + " " + second, kSplitNameSize};
}

std::vector<std::string> ZukanTexts::commentLines(const std::string& comment) const {
  // English text comes back as a single element, with any '/' left in place.
  if (!japanese_) {
    std::string text = comment;
    std::replace(text.begin(), text.end(), '_', ',');
    return {text};
  }
  std::vector<std::string> lines = Util::split(comment, '/');
  // Resizing only when there are too many lines keeps a short comment from being padded with empty
  // ones.
  if (lines.size() > kJapaneseCommentLines) lines.resize(kJapaneseCommentLines);
  return lines;
}

std::vector<int> ZukanTexts::preferredFoods(const std::string& eatable) {
  std::vector<int> foods;
  for (const std::string& field : Util::split(eatable, ' ')) {
    const int food = Util::leadingInt(field);
    // Fields that read as zero or less are skipped here, so they do not count towards the two
    // tested below.
    if (food > 0) foods.push_back(food);
  }
  // "3 5" keeps both foods, while "3 5 7" shrinks to 3 alone. The min leaves an empty list empty,
  // where a plain resize to 1 would add a food 0.
  if (foods.size() != 2) foods.resize(std::min<size_t>(foods.size(), 1));
  return foods;
}

std::vector<ZukanTexts::Fact> ZukanTexts::breedFacts(const BreedRow& row, int breed, int maxPrice,
                                                     int shippedCount) const {
  const bool ja = japanese_;
  std::vector<Fact> facts;

  Fact preference{ja ? "好物：" : "Preference:", "", preferredFoods(row.eatable)};
  // The empty list is what means "eats anything", so the fact has either icons or a value text,
  // not both.
  if (preference.foods.empty()) preference.value = ja ? "何でも食べます" : "Eats Anything";
  facts.push_back(preference);

  facts.push_back(
      {ja ? "放牧：" : "Grazing:", row.isExer == 1 ? (ja ? "必要" : "Needed") : (ja ? "不要" : "Not Needed"), {}});
  // Breeds 900 and 901 read "0pt" whatever maxPrice is passed in.
  facts.push_back({ja ? "最高売価：" : "Highest Price:", framed("", isUnpricedBreed(breed) ? 0 : maxPrice, "pt"), {}});
  facts.push_back({ja ? "成長目安：" : "Growth Time Est:",
                   framed(ja ? "" : "Around ", row.lifeSpan, ja ? "時間前後" : " hours"),
                   {}});
  // The sold count carries its label inside the value text.
  facts.push_back({"", framed(ja ? "出荷数：  " : "Sold So Far: ", shippedCount, ja ? "頭" : ""), {}});
  return facts;
}

std::string ZukanTexts::pageBonusText(int page) const {
  return japanese_ ? framed("", page, "ページ目\nコンプリートしました!!")
                   : framed("You have completed\npage ", page, "!!");
}

const char* ZukanTexts::ticketText() const {
  return japanese_ ? "レアハントチケット × 1\nGET!!" : "You received\nRare Hunting Ticket x 1!!";
}

// The 80 is fixed wording in both languages, not derived from the book's data, and the line breaks
// are chosen by hand.
std::vector<std::string> ZukanTexts::fullCompletionLines() const {
  if (japanese_) return {"８０種類コンプリートで", "特別な豚を育てられる", "ようになりました!!"};
  return {"You have completed 80", "breeds. A special breed", "is now unlocked!!"};
}

const char* ZukanTexts::fullCompletionClosing() const {
  return japanese_ ? "更なる新種も増え続けますので\n今後にもご期待ください!!" : "More Breeds Incoming!!";
}
