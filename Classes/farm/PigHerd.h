#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Random48.h"
#include "farm/FarmConditions.h"
#include "farm/FarmPig.h"
#include "farm/PigMeals.h"
#include "farm/PigMoodActions.h"
#include "store/PigRow.h"

// The pigs of the farm as data: the FarmPig list of the shown place and every
// table operation the farm runs on it, written through Util. It needs no window.
//
// How GameLayer uses it: the scene owns one PigHerd, built with the growth
// multiplier and air-conditioner state it derived from the items in use, and
// forwards its same-named operations to it, adding only the sprite work:
//   - creation:      herd.checkHour(); ... herd.initStatusSet(); create one Pigs
//                    per herd.pigs() entry (tag = index, look = nType); if
//                    herd.hourPassed(), herd.hourlySickness();
//   - every 60 s:    if (herd.pigAgeCheck(anyChosen, [&] { initItems(); })) rebuild
//                    every pig sprite with its (new) look, then initItems() again;
//   - every 0.5 s:   herd.pigUpdate(*this, farmPaused), the scene implementing
//                    PigMoodActions (flags live on its Pigs sprites);
//   - food search:   herd.eatWantIndex(i) < 0.7 and herd.acceptsFood(i, kind);
//   - a meal:        the food corner sees the herd as PigMeals: pigEating(i)
//                    calls herd.pigEating(i, kind) for the gain and the bubble,
//                    pigEatEnd(i) calls herd.pigEatEnd(i, kind, food);
//   - field view:    herd.setShownPlace(PigHerd::kField), herd.initStatusSet(),
//                    herd.houbokuCal() now and every 60 s;
//   - an AC breaking: herd.setAirConditionerWorking(false).
// After initStatusSet, shipmentTutorialPig() names the pig that just grew up
// while the shipment tutorial is not done (the scene shows tutorial step 12).
class PigHerd final : public PigMeals {
 public:
  static constexpr int kPen = 0;
  static constexpr int kField = 1;
  static constexpr double kHourSeconds = 3600.0;

  explicit PigHerd(const FarmConditions& conditions, eng::Random48& random = eng::Random48::shared());

  const FarmConditions& conditions() const { return conditions_; }
  void setAirConditionerWorking(bool working) { conditions_.airConditionerWorking = working; }
  // 0 the pen, 1 the grazing field.
  void setShownPlace(int place) { shownPlace_ = place; }
  int shownPlace() const { return shownPlace_; }

  // The look and breed rules over every living pig of the shown place, then a
  // fresh FarmPig list. Returns the pig count.
  int initStatusSet();
  const std::vector<FarmPig>& pigs() const { return pigs_; }
  int pigCount() const { return static_cast<int>(pigs_.size()); }
  // Pig `index` (1-based), or nullptr.
  const FarmPig* pig(int index) const;
  std::optional<int> shipmentTutorialPig() const { return shipmentTutorialPig_; }

  // Hour passed: an hour or more since the stored "login_time".
  bool checkHour();
  bool hourPassed() const { return hourPassed_; }
  // The sickness draws of an hour that has passed: one when droppings lie on
  // the farm, then one more (one chance in two with a working air conditioner).
  void hourlySickness();
  // The 60-second check. Does nothing (false) while a pig is chosen for
  // shipment. Otherwise: hourly check (sickness, "login_time" = now, itemCheck),
  // then initStatusSet; true when the scene should rebuild its pig sprites.
  bool pigAgeCheck(bool anyPigChosen, const std::function<void()>& itemCheck);

  // The scaled age percentage of pig `index` (over 100: grown); 0 when not in the list.
  int scaledAgePercent(int index) const;
  double eatWantIndex(int index) const override;
  bool acceptsFood(int index, int foodKind) const override;

  // One sickness draw over the living pigs of the shown place.
  void influCheck();
  // Grazing time check over the pigs of the field.
  void houbokuCal();

  // The behaviour tick: mood draws, random steps unless paused, mood draws.
  void pigChangeStart(PigMoodActions& actions);
  void pigChangeStop(PigMoodActions& actions);
  void pigUpdate(PigMoodActions& actions, bool farmPaused);

  // The meal operations (PigMeals has what each does).
  std::optional<Meal> pigEating(int index, int foodKind) override;
  bool pigEatEnd(int index, int foodKind, int foodNo) override;

 private:
  void applyGrowth(const PigRow& row, int index);
  void rebuildView();
  FarmPig* mutablePig(int index);

  FarmConditions conditions_;
  eng::Random48& random_;
  int shownPlace_ = kPen;
  bool hourPassed_ = false;
  std::vector<FarmPig> pigs_;
  std::optional<int> shipmentTutorialPig_;
  // Meals eaten but not stored yet, by pig no: a rebuild in between keeps them.
  struct PendingMeal {
    int weight = 0;
    std::string lastEat;
  };
  std::map<int, PendingMeal> pendingMeals_;
};
