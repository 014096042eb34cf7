/*
 * Carries a shipment through two requests. The first fetches the server's time; its callback loads
 * the pig and breed, checks the age, works out the price and sends the report. The second callback
 * applies the server's settlement, writes the local record and tells the scene, leaving credit()
 * for later. The members are filled in that order, so shown() and subject() are meaningful only
 * after these steps. A failure on the way goes to the error hook and leaves stored_ empty, so
 * credit() then does nothing.
 */
#include "shipment/ShipmentReport.h"

#include "engine/Engine.h"
#include "server/Endpoint.h"
#include "server/FormBody.h"
#include "server/ServerCall.h"
#include "shipment/GrowthCheck.h"
#include "shipment/PigByeLayer.h"
#include "shipment/ShipmentTexts.h"
#include "store/SettingsKeys.h"
#include "store/TamperCheck.h"
#include "store/Util.h"

namespace {

constexpr int kStoredWeightBase = 120;  // the weight column counts from 120 kg

}  // namespace

int ShipmentReport::randomTen() const { return eng::Random48::shared().pick(10); }

void ShipmentReport::httpWrongChek() {
  ownerNo_ = Settings::get(SettingsKeys::ownerNo);
  FormBody body;
  body.addOwner("owner", ownerNo_).add("cash", randomTen());
  ServerCall::send(Endpoints::wrongCheck, body, scene_.shared_from_this(), eng::LateAnswer::Drop,
                   [this](const ServerAnswer& answer) { httpWrongChekCB(answer); });
}

bool ShipmentReport::loadPig() {
  const int pigNo = Settings::get(SettingsKeys::pigNo_key);
  const std::optional<PigRow> pig = Util::getPigData(pigNo);
  if (!pig || pig->isAlive == 0) {
    eng::log("no living pig %d to ship", pigNo);
    return false;
  }
  const std::optional<BreedRow> breed = Util::getAbout(pig->bType);
  if (!breed) {
    eng::log("no breed %d for pig %d", pig->bType, pigNo);
    return false;
  }
  // The members change only once both rows are found, so a failed load leaves no half-filled pig
  // behind.
  pig_ = *pig;
  breed_ = *breed;
  // A stored 35 is shown, priced and reported as 155 kg.
  weightKg_ = pig_.weight + kStoredWeightBase;
  feedCount_ = static_cast<int>(Util::split(pig_.food, ' ').size());
  return true;
}

void ShipmentReport::httpWrongChekCB(const ServerAnswer& answer) {
  // Called before any early return, so the scene hears that the answer is in even when an error
  // follows.
  hooks_.checked();
  if (!answer.usable()) return hooks_.error(answer.popupCode());
  const std::string& serverTime = answer.text();
  // The text is tested here because the age below is worked out from it.
  if (!eng::readDateTime(serverTime)) {
    eng::log("server time unreadable");
    return hooks_.error(ServerAnswer::kFailedPopup);
  }
  ownerNo_ = Settings::get(SettingsKeys::ownerNo);
  if (!loadPig()) return hooks_.error(PigByeLayer::kNoPigPopup);
  TamperCheck::forThisDevice().verify();
  const double age = Util::pastGmtTimeAdjustCheck(serverTime, Util::pastTimeCheck(pig_.arrival));
  if (!GrowthCheck::grown(age, breed_.lifeSpan, pig_.bType)) return hooks_.error(ShipmentTexts::kGrowthRefused);
  const bool eventRunning = Settings::get(SettingsKeys::isEvent) && Settings::get(SettingsKeys::eventStatus) == 0;
  price_ = ShipmentPrice::of({breed_.maxPrice, weightKg_, pig_.bType, feedCount_, eventRunning});
  byeSend(pig_.no, pig_.arrival, pig_.bType, pig_.nType, weightKg_, pig_.food, price_.price, ownerNo_);
}

void ShipmentReport::byeSend(int pigNo, const std::string& arrival, int bType, int nType, int weight,
                             const std::string& food, int price, int owner) {
  // Every value is encoded: the arrival and meal texts hold blanks.
  FormBody body;
  body.add("pigNo", pigNo)
      .add("arrival", arrival)
      .add("bType", bType)
      .add("nType", nType)
      .add("weight", weight)
      .add("food", food)
      .add("price", price)
      .addOwner("owner", owner)
      .add("rand", randomTen());
  // The report is kept whatever is on screen by then: the server has shipped the pig.
  ServerCall::send(Endpoints::bye, body, scene_.shared_from_this(), eng::LateAnswer::Deliver,
                   [this](const ServerAnswer& answer) { byeSendCB(answer); });
}

void ShipmentReport::byeSendCB(const ServerAnswer& answer) {
  if (!answer.usable()) return hooks_.error(answer.popupCode());
  const std::optional<ShipmentFigures> figures = ShipmentFigures::read(answer.fields());
  if (!figures) {
    // Not taken as shipped: a second report later gets the server's first answer.
    eng::log("shipment answer unreadable: %s", answer.text().c_str());
    return hooks_.error(ServerAnswer::kFailedPopup);
  }
  // Settling comes first, so the record is written with the price and weight the server counted.
  settle(*figures);
  const int storedWeight = weightKg_ - kStoredWeightBase;
  // The weight is recorded only when it differs from the row: a row at 35 settled at 150 kg
  // records 30, one settled at 155 kg records none.
  const ShipmentRecord::Entry entry{pig_.no, pig_.bType, price_.price,
                                    storedWeight != pig_.weight ? std::optional<int>(storedWeight) : std::nullopt};
  if (!ShipmentRecord::store(entry)) return hooks_.error(ServerAnswer::kFailedPopup);
  // Set only after the record has been flushed, since credit() acts on it.
  stored_ = entry;
  // Replaced while the report was out (a restart): no farewell will come to credit it.
  if (!scene_.isRunning()) {
    ShipmentRecord::credit(entry);
    return;
  }
  // Filled before the hook runs, so that shown() already has the figures there.
  figures_ = *figures;
  hooks_.shipped();
}

// A report repeated after its answer was lost is counted as the server took it the first
// time; the points and the figures shown follow the server's settlement.
void ShipmentReport::settle(const ShipmentFigures& figures) {
  // Without a complete settlement the game's own price and weight stand.
  if (!figures.settledPrice || !figures.settledWeight) return;
  if (*figures.settledPrice != price_.price || *figures.settledWeight != weightKg_) {
    eng::log("shipment of pig %d settled at %d kg, %d pt (reported %d kg, %d pt)", pig_.no, *figures.settledWeight,
             *figures.settledPrice, weightKg_, price_.price);
  }
  price_ = ShipmentPrice::settledAt(price_, *figures.settledPrice);
  weightKg_ = *figures.settledWeight;
}

void ShipmentReport::credit() const {
  // A second call adds nothing: ShipmentRecord::credit() returns at once when the entry is no
  // longer pending.
  if (stored_) ShipmentRecord::credit(*stored_);
}

ShipmentResult::Shown ShipmentReport::shown() const {
  return {breed_.name, pig_.arrival, feedCount_, weightKg_, price_, figures_};
}

ShipmentRankings::Subject ShipmentReport::subject() const { return {pig_.bType, breed_.name, ownerNo_}; }
