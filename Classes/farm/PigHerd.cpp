/*
 * Keeps the list of pigs at the shown place and carries growth, sickness, grazing and meals into
 * the store through Util. Callers address pigs by an index from 1 that follows the list's order,
 * while the store knows them by their no. Growth and sickness are written to the store first and
 * reach the list with the next rebuild. A meal takes two calls: pigEating changes the list and
 * notes the result as pending, then pigEatEnd stores it.
 */
#include "farm/PigHerd.h"

#include "engine/base/Log.h"
#include "engine/storage/SettingsStore.h"
#include "farm/Grazing.h"
#include "farm/MealGain.h"
#include "farm/PigAge.h"
#include "farm/PigAppetite.h"
#include "farm/PigFullness.h"
#include "farm/PigGrowth.h"
#include "farm/Sickness.h"
#include "farm/WholeHours.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {
// Elapsed times are only asked of stored date-time texts.
bool isDateText(const std::string& text) { return text.size() >= 10; }

FarmPig viewOf(const PigRow& row, int index) {
  FarmPig pig;
  pig.index = index;
  pig.no = row.no;
  pig.bType = row.bType;
  // An unknown breed gets a default BreedRow, so the pig still takes its place in the list.
  pig.breed = Util::getAbout(row.bType).value_or(BreedRow{});
  pig.nType = row.nType;
  pig.arrival = row.arrival;
  pig.weight = row.weight;
  pig.food = row.food;
  pig.isExer = row.isExer;
  pig.status = row.status;
  pig.lastEat = row.lastEat;
  pig.placeIn = row.placeIn;
  return pig;
}
}  // namespace

PigHerd::PigHerd(const FarmConditions& conditions, eng::Random48& random) : conditions_(conditions), random_(random) {}

const FarmPig* PigHerd::pig(int index) const {
  if (index < 1 || index > pigCount()) return nullptr;
  return &pigs_[static_cast<size_t>(index - 1)];
}

// Reuses pig()'s range check; casting const away is allowed because the method is not const and
// pigs_ belongs to this object.
FarmPig* PigHerd::mutablePig(int index) { return const_cast<FarmPig*>(pig(index)); }

// Works on the stored row, not on pigs_, so the caller has to rebuild the list afterwards. A row
// without a usable arrival date or a known breed is left as it is.
void PigHerd::applyGrowth(const PigRow& row, int index) {
  if (!isDateText(row.arrival)) return;
  const std::optional<BreedRow> breed = Util::getAbout(row.bType);
  if (!breed) {
    eng::log("no breed %d for pig %d", row.bType, row.no);
    return;
  }
  const PigGrowth::Change change =
      PigGrowth::decide(row, *breed, conditions_.growthMultiplier, Util::pastTimeCheck(row.arrival));
  if (!change.changes()) return;
  if (change.kind == PigGrowth::Change::Kind::Adult) {
    // If several pigs grow up in one pass, the last one is kept for the tutorial.
    if (!Settings::get(SettingsKeys::shipment_tutorial)) shipmentTutorialPig_ = index;
  }
  const int weight = change.kind == PigGrowth::Change::Kind::Adult ? change.newWeight : 0;
  // A weight of 0 means there is no new weight to set.
  Util::growPig(row.no, weight, change.bType, change.nType);
}

void PigHerd::rebuildView() {
  pigs_.clear();
  int index = 0;
  for (const PigRow& row : Util::getAllPigData(true, shownPlace_)) {
    FarmPig pig = viewOf(row, ++index);
    // A pig in the middle of a meal has its new weight and meal time only here, not in its row.
    // Without this a rebuild would bring back the old weight, and pigEatEnd would then store it.
    if (const auto pending = pendingMeals_.find(row.no); pending != pendingMeals_.end()) {
      pig.weight = pending->second.weight;
      pig.lastEat = pending->second.lastEat;
    }
    pigs_.push_back(std::move(pig));
  }
}

int PigHerd::initStatusSet() {
  shipmentTutorialPig_.reset();
  int index = 0;
  // Numbers the rows from 1 just as rebuildView does, so the tutorial index relies on both queries
  // giving the same order.
  for (const PigRow& row : Util::getAllPigData(true, shownPlace_)) applyGrowth(row, ++index);
  rebuildView();
  return pigCount();
}

bool PigHerd::checkHour() {
  const std::string loginTime = Settings::get(SettingsKeys::login_time);
  // Without a stored login time there is nothing to catch up on.
  hourPassed_ = isDateText(loginTime) && Util::pastTimeCheck(loginTime) >= kHourSeconds;
  return hourPassed_;
}

// Droppings cause one round and the second draw may cause another, so the illness can spread twice
// in one call.
void PigHerd::hourlySickness() {
  if (!Util::getAllUnchiData().empty()) influCheck();
  if (Sickness::secondDrawHappens(conditions_.airConditionerWorking, random_)) influCheck();
}

// Sickness comes before initStatusSet, so the rebuilt list already shows the pigs that fell ill.
// Returns false when the check was put off.
bool PigHerd::pigAgeCheck(bool anyPigChosen, const std::function<void()>& itemCheck) {
  // Rebuilding replaces the whole list, which must not happen while a pig in it is chosen.
  if (anyPigChosen) return false;
  hourPassed_ = false;
  if (checkHour()) {
    hourlySickness();
    // The hour starts anew from now, not from the old time plus one hour: five hours away bring
    // one round of sickness, not five.
    Settings::set(SettingsKeys::login_time, Util::nowDateStr());
    eng::SettingsStore::shared().flush();
    if (itemCheck) itemCheck();
  }
  initStatusSet();
  return true;
}

int PigHerd::scaledAgePercent(int index) const {
  const FarmPig* p = pig(index);
  if (p == nullptr || !isDateText(p->arrival)) return 0;
  return PigAge::scaledPercent(Util::pastTimeCheck(p->arrival), p->breed, conditions_.growthMultiplier);
}

double PigHerd::eatWantIndex(int index) const {
  const FarmPig* p = pig(index);
  // A missing pig counts as full, so it is never taken for hungry.
  if (p == nullptr) return 1.0;
  return PigFullness::indexNow(p->lastEat, p->breed, conditions_.growthMultiplier);
}

bool PigHerd::acceptsFood(int index, int foodKind) const {
  const FarmPig* p = pig(index);
  return p != nullptr && PigAppetite::accepts(p->breed, foodKind);
}

void PigHerd::influCheck() {
  // Fresh rows, so a pig vaccinated since the last rebuild is never made sick.
  const std::vector<PigRow> pigs = Util::getAllPigData(true, shownPlace_);
  // The percentage is worked out once from the droppings and the same rows the draw uses, so pigs
  // falling ill in this round do not raise it.
  const int percent = Sickness::spreadPercent(Util::getAllUnchiData(), pigs);
  for (const int no : Sickness::draw(pigs, percent, random_))
    Util::changePigAge(no, Sickness::kSickLook, Sickness::kSickLook);
}

void PigHerd::houbokuCal() {
  if (shownPlace_ != kField) return;
  for (FarmPig& pig : pigs_) {
    // Pigs without a usable field time are passed over before any elapsed time is worked out.
    if (!Grazing::hasFieldTime(pig.placeIn)) continue;
    const double passed = Util::pastTimeCheck(pig.placeIn);
    eng::log("passed: %f", passed);
    eng::log("hour:%d:%d:%d", WholeHours::of(passed), WholeHours::minutesPart(passed), WholeHours::secondsPart(passed));
    if (!Grazing::hasGrazed(passed)) continue;
    Util::changePigIsExer(pig.no);
    // The list is updated along with the store, so both agree without a rebuild.
    pig.isExer = 1;
  }
}

void PigHerd::pigChangeStart(PigMoodActions& actions) {
  for (int index = 1; index <= pigCount(); ++index) {
    const PigMood::Flags flags = actions.moodFlags(index);
    // A busy pig ends the whole round: pigs after it get no draw until the next call.
    if (flags.busy()) return;
    switch (PigMood::drawStart(flags, random_)) {
      case PigMood::Start::FallAsleep: actions.fallAsleep(index); break;
      case PigMood::Start::StandStill: actions.standStill(index); break;
      case PigMood::Start::WalkAway: actions.walkAway(index); break;
      case PigMood::Start::Nothing: break;
    }
  }
}

void PigHerd::pigChangeStop(PigMoodActions& actions) {
  for (int index = 1; index <= pigCount(); ++index) {
    switch (PigMood::drawStop(actions.moodFlags(index), random_)) {
      case PigMood::Stop::WakeUp: actions.wakeUp(index); break;
      case PigMood::Stop::WalkOn: actions.walkOn(index); break;
      case PigMood::Stop::Nothing: break;
    }
  }
}

// The order matters: a pig that falls asleep or stands still in the first draw is no longer free
// to step, and the stop draw comes after the steps.
void PigHerd::pigUpdate(PigMoodActions& actions, bool farmPaused) {
  pigChangeStart(actions);
  // A pause holds back only the steps; both draws still run.
  if (!farmPaused) {
    for (int index = 1; index <= pigCount(); ++index)
      if (actions.moodFlags(index).free()) actions.takeStep(index);
  }
  pigChangeStop(actions);
}

// Changes the pig in the list only. The food and the history wait for pigEatEnd, so the two calls
// must name the same pig and food.
std::optional<PigHerd::Meal> PigHerd::pigEating(int index, int foodKind) {
  FarmPig* p = mutablePig(index);
  if (p == nullptr) return std::nullopt;
  const int gain = MealGain::roll(foodKind, random_);
  p->weight += gain;
  p->lastEat = Util::nowDateStr();
  // Keyed by no, not by index, so the entry still finds its pig after a rebuild. A second meal
  // begun before the first is stored replaces the entry with the summed weight.
  pendingMeals_[p->no] = {p->weight, p->lastEat};
  return Meal{gain, MealGain::bubbleFor(gain)};
}

bool PigHerd::pigEatEnd(int index, int foodKind, int foodNo) {
  FarmPig* p = mutablePig(index);
  if (p == nullptr) {
    // The pig is gone, but the food must still be removed or it would stay on the farm.
    Util::deleFoodPosiData(foodNo);
    return false;
  }
  p->food = MealGain::appendToHistory(p->food, foodKind);
  // The weight already includes the gain from pigEating and must not be raised again here.
  Util::storeMeal(foodNo, p->no, p->weight, p->food);
  // Dropped only once the meal is stored; an entry left behind would cover newer weights from the
  // store at each rebuild.
  pendingMeals_.erase(p->no);
  return true;
}
