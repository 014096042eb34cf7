/*
 * Sells one piglet by running the shop's rules against the stored pigs, items and points. buy
 * checks room and price first, then chooseBreed draws and looks up the breed, and only commit
 * writes to the store. Each stage reports through the result's code, and a nonzero code stops the
 * ones after it. A refusal after the draws leaves the store alone but has still advanced the
 * shared generator.
 */
#include "center/PigletPurchase.h"

#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/storage/SettingsStore.h"
#include "store/PurchaseRecord.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

constexpr int kFirstTutorialPurchaseStep = 1;

}  // namespace

int PigletPurchase::firstYoungLook(const BreedRow& breed) {
  // A list such as "700-701" gives 700; 0 tells chooseBreed to refuse the breed.
  const auto looks = Util::split(breed.no_young, '-');
  return looks.empty() ? 0 : Util::leadingInt(looks.front());
}

int PigletPurchase::countPigsRaised() { return static_cast<int>(Util::getAllPigData(true, 5).size()); }

int PigletPurchase::shippedBreeds() { return static_cast<int>(Util::getPigAllShipmentType(true).size()); }

int PigletPurchase::shippedPigs() { return static_cast<int>(Util::getAllPigData(false, 0).size()); }

PigletPurchaseResult PigletPurchase::buy(PigletRank rank, int pigsRaised) const {
  PigletPurchaseResult result;
  result.code = PigletShop::roomCode(pigsRaised, Util::getItemAllData());
  if (result.code == PigletShop::kCodeCleaningPig) eng::log("cleanpig is useing");
  // Read before the first refusal, so that a full farm's result also carries the current points.
  const int points = Settings::get(SettingsKeys::point_key);
  result.points = points;
  if (result.code != 0) return result;
  if (points < PigletShop::price(rank)) {
    result.code = PigletShop::kCodeNoPoints;
    return result;
  }
  // This replaces the whole result, so the points have to be filled in again below.
  result = chooseBreed(rank);
  result.points = points;
  if (result.code != 0) return result;
  commit(rank, points, result);
  return result;
}

PigletPurchaseResult PigletPurchase::chooseBreed(PigletRank rank) const {
  PigletDraw draw = PigletShop::draw(
      rank, random_, [](int rarity, bool withGrazing) { return Util::getAboutAllNo(rarity, withGrazing); });
  eng::log("%d %d %d", draw.candidates, draw.index, draw.breed);
  // Runs after the log line, which therefore shows the raw draw, and before the lookup, so the
  // record fetched belongs to the final breed.
  PigletShop::applyFirstPigletRule(rank, Util::getPigData(1).has_value(), draw);

  PigletPurchaseResult result;
  result.rarity = draw.rarity;
  result.breed = draw.breed;
  result.weight = draw.weight;
  // Breed 0 marks an empty candidate list and is never looked up; it shares the refusal below with
  // a breed that has no record.
  const auto breed = draw.breed == 0 ? std::nullopt : Util::getAbout(draw.breed);
  if (!breed) {
    // Charging for a piglet of another rank's class would be worse than selling none.
    eng::log("no piglet of class %d to sell at rank %d", draw.rarity, PigletShop::rankNumber(rank));
    result.code = PigletShop::kCodeNotNow;
    return result;
  }
  result.breedRow = *breed;
  result.look = firstYoungLook(*breed);
  if (result.look == 0) {
    // A pig without a look could not be drawn on the farm.
    eng::log("breed %d has no piglet look", draw.breed);
    result.code = PigletShop::kCodeNotNow;
  }
  return result;
}

void PigletPurchase::commit(PigletRank rank, int pointsBefore, PigletPurchaseResult& result) const {
  const int price = PigletShop::price(rank);
  // Taken once, because the same string stores the pig and then finds its number; a second reading
  // of the clock could differ.
  const std::string arrival = Util::nowDateStr();
  // The pig and its price go together (see PurchaseRecord): a kill leaves both or neither.
  const bool bought = PurchaseRecord::make(price, [&] {
    Util::regData(arrival, result.breed, result.look, 0, result.weight, 1);
    result.pigNo = Util::getPigNo(arrival);
    // Number 0 means the new row was not found, and returning false calls the purchase off.
    return result.pigNo != 0;
  });
  if (!bought) {
    eng::log("new pig was not stored; nothing charged");
    result.code = PigletShop::kCodeNotNow;
    result.points = pointsBefore;
    return;
  }
  result.points = Settings::get(SettingsKeys::point_key);
  // Moves the tutorial from step 1 to 2 only; at any other step a purchase leaves it alone.
  if (Settings::get(SettingsKeys::tutorial_step) == kFirstTutorialPurchaseStep) {
    Settings::set(SettingsKeys::tutorial_step, kFirstTutorialPurchaseStep + 1);
    eng::SettingsStore::shared().flush();
  }
}
