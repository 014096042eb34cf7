/*
 * Carries a finding of the item check into the running farm by changing the scene, the item flags
 * and, for the air conditioner, the herd. It does not touch stored rows; ItemCheck::run has
 * already deleted them. An outcome of None changes nothing.
 */
#include "farm/ItemBreakdown.h"

#include "farm/FarmGround.h"
#include "farm/FieldView.h"
#include "farm/ItemDecorations.h"
#include "farm/PigHerd.h"

void ItemBreakdown::apply(const ItemCheck::Found& found, eng::Node& scene, int groundTag, FarmItems& items,
                          PigHerd& herd) {
  switch (found.outcome) {
    case ItemCheck::Outcome::SawdustExpired:
    case ItemCheck::Outcome::StrawExpired:
      // The field keeps its own ground; the pen shows the plain one when it returns.
      if (items.groundKind == FieldView::kGroundKind) return;
      // Recorded as well as drawn, so groundKind agrees with the picture.
      items.groundKind = 0;
      FarmGround::replace(scene, groundTag, FarmGround::groundPicture(0));
      return;
    case ItemCheck::Outcome::AirConditionerBroken:
      ItemDecorations::showBrokenAirConditioner(scene);
      items.conditions.airConditionerWorking = false;
      // The herd is told separately, so both must change together.
      herd.setAirConditionerWorking(false);
      return;
    case ItemCheck::Outcome::RobotBroken:
      ItemDecorations::showBrokenRobot(scene);
      items.robotPresent = false;
      return;
    case ItemCheck::Outcome::None: return;
  }
}
