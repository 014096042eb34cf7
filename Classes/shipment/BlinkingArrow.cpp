/*
 * Runs an endless opacity cycle on a node.
 */
#include "shipment/BlinkingArrow.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/scene/Node.h"

void BlinkingArrow::start(eng::Node& arrow) {
  // Each half of the period is 0.45 s of holding and 0.05 s of fading, which adds up to one
  // second.
  const float hold = kPeriod / 2 - kFade;
  arrow.runAction(eng::RepeatForever::create(
      eng::Sequence::create({eng::DelayTime::create(hold), eng::FadeTo::create(kFade, 0), eng::DelayTime::create(hold),
                             eng::FadeTo::create(kFade, 255)})));
}
