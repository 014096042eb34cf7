/*
 * Searches the stored item rows for one that has worn out and reports a single finding. run hands
 * the rows and an age function to find, which tests each row for expiry before breakage, and then
 * run deletes what was found. find itself works only on its arguments.
 */
#include "farm/ItemCheck.h"

#include "farm/FarmConditions.h"
#include "farm/FarmItems.h"
#include "store/Util.h"

namespace {
constexpr int kSawdustCode = 5;
constexpr int kStrawCode = 6;
constexpr int kAirConditionerCode = 7;
constexpr int kRobotCode = 8;
}  // namespace

ItemCheck::Found ItemCheck::expired(const ItemRow& row, double age) {
  // Age 604800 already counts as expired, 604799 does not.
  if (age < kFlooringLifeSeconds) return {};
  if (row.itemNo == FarmConditions::kSawdustFlooring) return {Outcome::SawdustExpired, row.itemNo, kSawdustCode};
  if (row.itemNo == FarmConditions::kStrawFlooring) return {Outcome::StrawExpired, row.itemNo, kStrawCode};
  return {};
}

ItemCheck::Found ItemCheck::broken(const ItemRow& row, double age, eng::Random48& random) {
  const bool machine = row.itemNo == FarmConditions::kAirConditioner || row.itemNo == FarmItems::kPoopRobot;
  if (!machine || age < kWearFromSeconds) return {};
  // With nine chances, only a draw of 8 breaks the machine.
  if (random.pick(kBreakChances) != kBreakChances - 1) return {};
  if (row.itemNo == FarmConditions::kAirConditioner)
    return {Outcome::AirConditionerBroken, row.itemNo, kAirConditionerCode};
  return {Outcome::RobotBroken, row.itemNo, kRobotCode};
}

// Row order decides: if a machine in an early row breaks, an expired flooring further down waits
// for a later check.
ItemCheck::Found ItemCheck::find(const std::vector<ItemRow>& rows, const AgeOf& ageOf, eng::Random48& random) {
  for (const ItemRow& row : rows) {
    const double age = ageOf(row.useDate);
    // A flooring runs out whether it is down or stored.
    if (const Found found = expired(row, age); found.any()) return found;
    if (row.isUse != 1) continue;
    if (const Found found = broken(row, age, random); found.any()) return found;
  }
  return {};
}

ItemCheck::Found ItemCheck::run(eng::Random48& random) {
  const Found found = find(
      Util::getItemAllData(), [](const std::string& date) { return Util::pastTimeCheck(date); }, random);
  // Deletes by item number, not by the single row that was found.
  if (found.any()) Util::deleteBuyItemData(found.itemNo);
  return found;
}
