/*
 * Checks the balance, records the purchase and words the popup texts. buy reports its outcome in a
 * Purchase and shows nothing itself, so the caller raises any error and updates the displayed
 * points.
 */
#include "farm/FoodShop.h"

#include "engine/base/Log.h"
#include "farm/FarmPoints.h"
#include "store/PurchaseRecord.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

std::optional<int> FoodShop::firstFreePlace(const std::array<bool, kPlaces>& used) {
  for (int place = 0; place < kPlaces; ++place)
    if (!used[static_cast<size_t>(place)]) return kFirstPlaceTag + place;
  return std::nullopt;
}

FoodShop::Purchase FoodShop::buy(int kind, int price, eng::Vec2 at) {
  Purchase result;
  result.points = FarmPoints::read();
  // A balance equal to the price is enough: 50 points buy a 50pt food, while 49 return
  // kTooFewPoints with the balance unchanged.
  if (result.points < price) {
    result.errCode = kTooFewPoints;
    return result;
  }
  // The food and its price go together (see PurchaseRecord).
  if (!PurchaseRecord::make(
          price, [&] { return Util::regFoodPosiData(kind, static_cast<int>(at.x), static_cast<int>(at.y)); }))
    return result;  // the store refused the write: nothing bought
  // Read again because the payment has changed the stored balance since the check above.
  result.points = Settings::get(SettingsKeys::point_key);
  result.bought = true;
  return result;
}

std::string FoodShop::descriptionText(const std::string& about, bool japanese) {
  std::string text;
  if (japanese) {
    const auto parts = Util::split(about, '/');
    // Always yields three lines so the layout keeps its height: "a/b" becomes a, b and an empty
    // line, and a fourth part is dropped.
    for (size_t i = 0; i < 3; ++i) {
      if (i > 0) text += "\n";
      if (i < parts.size()) text += parts[i];
    }
    if (parts.size() != 3) eng::log("food description has %d parts, not 3", static_cast<int>(parts.size()));
    return text;
  }
  text = about;
  for (char& c : text)
    if (c == '_') c = ',';
  return text;
}

std::string FoodShop::priceText(int price) { return std::to_string(price) + "pt"; }

std::string FoodShop::costLine(int price, bool japanese) {
  return japanese ? "※" + std::to_string(price) + "pt消費します" : "※Use " + std::to_string(price) + "pt";
}

const char* FoodShop::question(bool japanese) { return japanese ? "あたえますか？" : "Feed this?"; }

const char* FoodShop::discardQuestion(bool japanese) { return japanese ? "破棄しますか？" : "Dispose this?"; }
