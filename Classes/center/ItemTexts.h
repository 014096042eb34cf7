#pragma once

#include <string>
#include <vector>

// The item shop's own texts in both languages.
class ItemTexts {
 public:
  enum class Outcome { Installed, Bought };

  static std::string outcome(Outcome outcome, bool japanese);
  static std::string priceLine(int price);  // "%dpt"
  static std::string buyQuestion(bool japanese);
  // The state shown in red in the switch popup and the question that goes with it.
  static std::string stateText(bool installed, bool japanese);
  static std::string switchQuestion(bool installed, bool japanese);

  // Japanese descriptions are written as lines split by "/": the first three are shown.
  static std::vector<std::string> japaneseLines(const std::string& about);
  // English: the buy popup shows the part before the first "/", the switch popup all of it.
  static std::string englishText(const std::string& about, bool whole);
};
