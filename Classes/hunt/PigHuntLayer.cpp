/*
 * Builds the challenge hunt and keeps it moving. Once built, it is driven from three sides: the
 * frame update starts hops and drifts and holds the scope inside its bounds, tilt samples push the
 * scope, and a timer tick runs the shot clock. They meet in a few flags: locked_ holds back tilt
 * steps, new drifts and new hops, paused_ is handed to the clock and keeps the time label still,
 * and scopeMoving_ keeps a second drift from starting. Random draws come from the shared
 * generator, breeds first and starting spots after them.
 */
#include "hunt/PigHuntLayer.h"

#include <cstdio>

#include "actors/Pigs.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/InstantActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/base/Random48.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "hunt/HuntBackground.h"
#include "hunt/HuntField.h"
#include "shell/GameFont.h"

namespace {

constexpr int kForest = 1;
// Piglets pass behind the trees and the fence; the scope lies over both and the counters over
// everything else here.
constexpr int kPigletZ = 5;
constexpr int kObstacleZ = 10;
constexpr int kScopeZ = 20;
constexpr int kCounterZ = 30;
constexpr int kScopeAction = 3;
constexpr float kPigletScale = 0.8f;
constexpr float kDriftSeconds = 1.0f;
constexpr float kSampleSeconds = 0.1f;

// Offsets from the centre keep the obstacles in place relative to it on both screen heights: the
// first tree stands at (40, 145), or (40, 189) on the tall screen.
struct Obstacle {
  const char* picture;
  float dx;  // from the screen centre
  float dy;
};
constexpr Obstacle kTrees[] = {{"hunt01_tree.png", -120, -95}, {"hunt01_tree.png", 115, -25}};
constexpr Obstacle kFence{"hunt02_fence.png", -80, -130};

std::string timeText(double seconds) {
  char text[16];
  std::snprintf(text, sizeof text, "%2.1f", seconds);
  return text;
}

}  // namespace

// Gives nullptr when a building step fails, for example on a missing picture.
std::shared_ptr<PigHuntLayer> PigHuntLayer::create() {
  auto scene = std::make_shared<PigHuntLayer>();
  return scene->init() ? scene : nullptr;
}

// The back key is not answered here.
bool PigHuntLayer::init() {
  // Comes first because the background, the obstacles and the breed draw all read the setup it
  // loads.
  beginHunt({"gun-fire01.mp3", "gun-ready01.mp3", "pi.mp3", "timeover.mp3"});
  tutorialStep_ = Settings::get(SettingsKeys::tutorial_step);
  if (!SceneBasics::addBackground(*this, groundPicture()) || !buildGround()) return false;
  // Must come before buildPiglets, which reads the drawn list by index.
  piglets_ = drawPiglets();
  if (!buildPiglets() || !buildScope() || !buildCounters()) return false;
  setAccelerometerEnabled(true);
  setAccelerometerInterval(kSampleSeconds);
  // Runs when all nodes exist but before updates are scheduled, so a tutorial's lock is in force
  // from the first frame.
  afterCreation();
  scheduleUpdate();
  return true;
}

std::string PigHuntLayer::groundPicture() const { return huntBackground(setup_.area); }

std::vector<HuntPiglet> PigHuntLayer::drawPiglets() {
  return HuntDraw::challengePiglets(eng::Random48::shared(), setup_);
}

void PigHuntLayer::afterCreation() {
  if (tutorialStep_ != 8) return;
  // The tutorial opens over a hunt that is held: no hops, no steering and no shot while it
  // explains.
  locked_ = shotBlocked_ = paused_ = true;
  tutorialView(8);
}

bool PigHuntLayer::buildGround() {
  const auto place = [this](const Obstacle& obstacle, int tag) {
    auto picture = eng::Sprite::create(obstacle.picture);
    if (!picture) return false;
    picture->setPosition(centre().x + obstacle.dx, centre().y + obstacle.dy);
    addChild(picture, kObstacleZ, tag);
    return true;
  };
  // The forest needs both trees; the second is not tried when the first one's picture is missing.
  if (setup_.area == kForest) return place(kTrees[0], kObstacleTag) && place(kTrees[1], kObstacleTag + 1);
  return place(kFence, kObstacleTag);
}

bool PigHuntLayer::buildPiglets() {
  return addPiglets(kPigletZ, [](Pigs& pig, const HuntPiglet& drawn) {
    pig.setScale(kPigletScale);
    pig.changePigImage(9, kAnimationAction, drawn.look);
  });
}

bool PigHuntLayer::buildScope() {
  auto scope = eng::Sprite::create("scope.png");
  if (!scope) return false;
  scope->setPosition(centre());
  // The bounds depend on the picture's size, so they are worked out once here and used by every
  // frame's clamp.
  scopeBounds_ = ScopeSteer::bounds(scope->getContentSize());
  addChild(scope, kScopeZ, kScopeTag);
  return true;
}

bool PigHuntLayer::buildCounters() {
  auto shots = eng::Sprite::create("huntcount.png");
  auto timer = eng::Sprite::create("timecount.png");
  auto shoot =
      eng::MenuItemImage::create("shoot_1.png", "shoot_2.png", [this](eng::MenuItemImage*) { pushShootBtn(); });
  if (!shots || !timer || !shoot) return false;
  // 30 points below the top edge: 450 on the normal screen, 538 on the tall one.
  const float top = 480 + shift() * 2 - 30;
  // A sprite is placed by its middle, so half its width is added to leave the margin at its left
  // edge.
  shots->setPosition(kPlateMargin + shots->getContentSize().width / 2, top);
  addChild(shots, kCounterZ, kShotsPlateTag);
  auto shotsLabel = eng::Label::create(std::to_string(clock_.shotsLeft()), kGameFont, 24);
  shotsLabel->setColor(eng::colors::kBlack);
  // on the plate's window, right of its icon
  shotsLabel->setPosition(shots->getPositionX() + 20, top);
  addChild(shotsLabel, kCounterZ + 1, kShotsLabelTag);
  timer->setPosition(250, top);
  addChild(timer, kCounterZ, kTimerPlateTag);
  auto timeLabel = eng::Label::create(timeText(clock_.timeLeft()), kGameFont, 32);
  timeLabel->setColor(eng::colors::kBlack);
  timeLabel->setPosition(260, top);
  addChild(timeLabel, kCounterZ + 1, kTimerLabelTag);
  auto menu = eng::Menu::create({shoot});
  menu->setPosition(260, 40);
  addChild(menu, kCounterZ, kShootMenuTag);
  schedule([this](float) { changeTimerLabel(); }, static_cast<float>(ShotClock::kTick), "timer");
  return true;
}

void PigHuntLayer::onAcceleration(const eng::Acceleration& sample) {
  // Samples go through the steering even while the hunt is locked; the lock just keeps the step
  // from reaching the scope.
  const eng::Vec2 step = steer_.step(sample.x, sample.z);
  auto scope = getChildByTag(kScopeTag);
  if (!scope || locked_) return;
  scope->setPosition(scope->getPosition() + step);
}

void PigHuntLayer::update(float) {
  if (!scopeMoving_ && !locked_) scopeMove();
  for (int i = 1; i <= HuntDraw::kPiglets; ++i) {
    Pigs* pig = piglet(i);
    // A piglet with isBye set is left alone, so its current movement is not replaced by a new hop.
    if (pig && !pig->isAway && !pig->isBye && !locked_) pigAway(i);
  }
  // Clamped last and in every frame, since tilt steps and the drift both add to the position and
  // neither checks the edges.
  if (auto scope = getChildByTag(kScopeTag)) scope->setPosition(ScopeSteer::clamp(scope->getPosition(), scopeBounds_));
}

void PigHuntLayer::scopeMove() {
  auto scope = getChildByTag(kScopeTag);
  if (!scope) return;
  auto& random = eng::Random48::shared();
  // Drawn one by one into names, so the order of the four numbers is fixed.
  const float a = random.uniform();
  const float b = random.uniform();
  const float c = random.uniform();
  const float d = random.uniform();
  // Set once the scope is known to exist; the drift's last step clears it after a second, and the
  // next unlocked frame starts another drift.
  scopeMoving_ = true;
  // A move by, not a move to: the tilt's own steps during the drift are kept.
  const eng::Vec2 target = ScopeSteer::driftTarget(centre(), a, b, c, d);
  auto drift = eng::Sequence::create({eng::MoveBy::create(kDriftSeconds, target - scope->getPosition()),
                                      eng::CallFunc::create([this] { scopeStatus(); })});
  drift->setTag(kScopeAction);
  scope->stopActionByTag(kScopeAction);
  scope->runAction(drift);
}

const std::array<float, 10>& PigHuntLayer::hopRows() const { return HuntField::kMeadowRows; }

eng::Vec2 PigHuntLayer::pigEscapePosition() { return HuntField::drawEscape(eng::Random48::shared(), basics_.tall); }

void PigHuntLayer::pigRunAway(int i) {
  Pigs* pig = piglet(i);
  if (!pig) return;
  const eng::Vec2 target = pigEscapePosition();
  pig->setFlippedX(target.x > pig->getPositionX());
  auto run = eng::MoveTo::create(2.0f, target);
  // The run shares the hop's tag, so it replaces a hop in progress and would itself be replaced by
  // a later one. Unlike a hop it does not call pigStatus at its end.
  run->setTag(kHopAction);
  pig->stopActionByTag(kHopAction);
  pig->runAction(run);
}

void PigHuntLayer::changeTimerLabel() {
  // The clock is told of both flags and decides itself what a tick means. While locked, the method
  // goes on just when the clock reports something.
  const ShotClock::Tick tick = clock_.tick(paused_, locked_);
  if (paused_ || (locked_ && tick == ShotClock::Tick::Nothing)) return;
  if (tick == ShotClock::Tick::TimeOver) {
    // Locked before the miss is handled, so no further shot or hop starts in the three seconds
    // before the next challenge.
    locked_ = shotBlocked_ = true;
    timerOver();
    shotMissed();
    scheduleOnce([this](float) { nextChallenge(); }, 3.0f, "next");
  } else if (tick == ShotClock::Tick::Beep) {
    timeWarnig();
  }
  if (auto label = getChildByTag<eng::Label>(kTimerLabelTag)) {
    // The remaining time can end slightly below zero, and the label then shows 0.0.
    label->setString(timeText(clock_.timeLeft() < 0 ? 0 : clock_.timeLeft()));
    label->setColor(clock_.warning() ? eng::Color3B{255, 0, 0} : eng::colors::kBlack);
  }
}

// The label is looked up by tag on each call, and nothing happens if it is absent.
void PigHuntLayer::showShotsLeft() {
  if (auto label = getChildByTag<eng::Label>(kShotsLabelTag)) label->setString(std::to_string(clock_.shotsLeft()));
}
