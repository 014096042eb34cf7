/*
 * Adds, changes and removes item sprites on a scene the caller passes in. No state is kept here:
 * sprites are found again by their tags on the scene. Pictures go in through add, breakdowns look
 * up their machine by tag to place smoke over it, and the sign tests look up a sign the same way.
 * A sprite that is absent is skipped without an error.
 */
#include "farm/ItemDecorations.h"

#include <vector>

#include "actors/Smoke.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "farm/FarmConditions.h"
#include "server/ErrPop.h"

namespace {
constexpr float kAirConditionerX = 43, kFanX = 61, kMachineY = 122;
constexpr float kFanTurnSeconds = 0.5f, kFanTurnDegrees = 90;
constexpr float kFieldSignX = 272, kPenSignX = 48, kSignY = 150;
constexpr float kPostBoxX = 73, kPostBoxTallY = 387, kPostBoxShortY = 343;
constexpr float kSmokeOverAirConditioner = 40, kSmokeOverRobot = 20;
}  // namespace

// A missing picture is logged and nothing is added, so later lookups of that tag must expect to
// find nothing.
void ItemDecorations::add(eng::Node& scene, const char* picture, eng::Vec2 at, int tag, int z) {
  auto sprite = eng::Sprite::create(picture);
  if (!sprite) {
    eng::log("item picture %s is missing", picture);
    return;
  }
  sprite->setPosition(at);
  scene.addChild(sprite, z, tag);
}

void ItemDecorations::show(eng::Node& scene, const FarmItems& items, bool tall) {
  if (items.uses(FarmConditions::kAirConditioner)) {
    add(scene, "aircon.png", {kAirConditionerX, kMachineY}, kAirConditionerTag);
    add(scene, "fan.png", {kFanX, kMachineY}, kFanTag);
    // The fan is fetched by tag because add returns nothing. At 90 degrees per half second, a full
    // turn takes 2 seconds.
    if (auto fan = scene.getChildByTag(kFanTag))
      fan->runAction(eng::RepeatForever::create(eng::RotateBy::create(kFanTurnSeconds, kFanTurnDegrees)));
  }
  if (items.grazingField) add(scene, "annai1.png", {kFieldSignX, kSignY}, kFieldSignTag);
  if (items.newspaper) add(scene, "post.png", {kPostBoxX, tall ? kPostBoxTallY : kPostBoxShortY}, kPostBoxTag);
}

// Smoke sits one z level above the decorations, so it is drawn in front of its machine. If the
// machine is not on the scene, there is no smoke.
void ItemDecorations::addSmoke(eng::Node& scene, int overTag, float above, int tag) {
  const auto machine = scene.getChildByTag(overTag);
  auto smoke = Smoke::create();
  if (!machine || !smoke) return;
  smoke->setPosition(machine->getPosition() + eng::Vec2(0, above));
  scene.addChild(smoke, kDecorationZ + 1, tag);
}

void ItemDecorations::showBrokenAirConditioner(eng::Node& scene) {
  // In the field view the machine is not on screen: nothing to stop.
  if (!scene.getChildByTag(kFanTag)) return;
  // The turning sprite is swapped for a new one that has no action, which leaves the fan standing
  // still. It reuses the tag, so removeAll still finds it.
  scene.removeChildByTag(kFanTag);
  add(scene, "fan.png", {kFanX, kMachineY}, kFanTag);
  addSmoke(scene, kAirConditionerTag, kSmokeOverAirConditioner, kAirConditionerSmokeTag);
}

void ItemDecorations::showBrokenRobot(eng::Node& scene) { addSmoke(scene, kRobotTag, kSmokeOverRobot, kRobotSmokeTag); }

void ItemDecorations::removeAll(eng::Node& scene) {
  // Tags are collected first, because removing children while walking the scene's child list would
  // change that list under the loop.
  std::vector<int> tags;
  for (const auto& child : scene.getChildren()) {
    const int tag = child->getTag();
    if (tag >= kFirstTag && tag <= kLastTag && tag != ErrPop::kTag) tags.push_back(tag);
  }
  for (const int tag : tags) scene.removeChildByTag(tag);
}

// A sign that is not on the scene counts as not hit, so callers can test for either sign in either
// view.
bool ItemDecorations::on(const eng::Node& scene, int tag, eng::Vec2 at) {
  const auto sign = scene.getChildByTag(tag);
  return sign && sign->getBoundingBox().containsPoint(at);
}

bool ItemDecorations::onFieldSign(const eng::Node& scene, eng::Vec2 at) { return on(scene, kFieldSignTag, at); }

bool ItemDecorations::onPenSign(const eng::Node& scene, eng::Vec2 at) { return on(scene, kPenSignTag, at); }

void ItemDecorations::showPenSign(eng::Node& scene) { add(scene, "annai2.png", {kPenSignX, kSignY}, kPenSignTag); }
