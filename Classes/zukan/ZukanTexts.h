#pragma once

#include <string>
#include <vector>

#include "store/BreedRow.h"

// Every text the picture book shows, in the player's language.
class ZukanTexts {
 public:
  explicit ZukanTexts(bool japanese) : japanese_(japanese) {}
  bool isJapanese() const { return japanese_; }

  // "3/14".
  static std::string pageLabel(int page);

  // A breed name as the detail popup shows it: a name split by '/' shows its first two
  // parts side by side in a smaller size.
  struct Title {
    std::string text;
    float fontSize;
  };
  static Title breedTitle(const std::string& name);

  // The picture-book text: in Japanese up to four lines split at '/', in English one
  // text with every '_' shown as ','.
  std::vector<std::string> commentLines(const std::string& comment) const;

  // The food kinds whose icons stand for a breed's preference: none when it eats
  // anything, else the first, and the second too when there are exactly two.
  static std::vector<int> preferredFoods(const std::string& eatable);

  // One line of the detail popup's facts: a label, then a value text or food icons.
  struct Fact {
    std::string label;
    std::string value;
    std::vector<int> foods;
  };
  // Preference, grazing, highest price, growth time and sold count, in that order.
  std::vector<Fact> breedFacts(const BreedRow& row, int breed, int maxPrice, int shippedCount) const;

  std::string pageBonusText(int page) const;
  const char* ticketText() const;
  // The full-completion lines in the headline colour, then the closing line.
  std::vector<std::string> fullCompletionLines() const;
  const char* fullCompletionClosing() const;

 private:
  // Breeds whose price never counts here (the old and the sick pig).
  static bool isUnpricedBreed(int breed) { return breed == 900 || breed == 901; }

  bool japanese_;
};
