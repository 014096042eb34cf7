/*
 * Picks the shop's wording by language and cuts item descriptions at their slashes. The state and
 * question texts both take the item's present state, so callers pass the state before the switch.
 */
#include "center/ItemTexts.h"

#include "store/Util.h"

namespace {

constexpr size_t kJapaneseLines = 3;

}  // namespace

std::string ItemTexts::outcome(Outcome outcome, bool japanese) {
  if (outcome == Outcome::Bought) return japanese ? "購入完了！" : "Bought!";
  return japanese ? "設置完了！" : "Installed!";
}

std::string ItemTexts::priceLine(int price) { return std::to_string(price) + "pt"; }

std::string ItemTexts::buyQuestion(bool japanese) { return japanese ? "購入しますか？" : "Buying this?"; }

std::string ItemTexts::stateText(bool installed, bool japanese) {
  if (installed) return japanese ? "設置中" : "Installed";
  return japanese ? "解除中" : "Uninstalled";
}

std::string ItemTexts::switchQuestion(bool installed, bool japanese) {
  if (installed) return japanese ? "設置解除しますか？" : "Do you wish to remove this?";
  return japanese ? "設置しますか？" : "Install this?";
}

std::vector<std::string> ItemTexts::japaneseLines(const std::string& about) {
  std::vector<std::string> lines = Util::split(about, '/');
  // Only shrinks: without the size check, resize would pad a shorter description with empty lines.
  if (lines.size() > kJapaneseLines) lines.resize(kJapaneseLines);
  return lines;
}

std::string ItemTexts::englishText(const std::string& about, bool whole) {
  // Without a slash, find gives npos and substr keeps the whole text; "Soft/Warm" gives "Soft".
  return whole ? about : about.substr(0, about.find('/'));
}
