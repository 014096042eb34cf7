#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hunt/HuntDraw.h"
#include "hunt/HuntScene.h"
#include "hunt/ScopeSteer.h"
#include "hunt/ShotRules.h"

// The challenge hunt in the forest or on the plain: five piglets hop about, the
// player tilts the phone to aim and has three darts of ten seconds each.
//
// Sources: PigHuntLayer.cpp (building, every frame, steering, the timer, hops),
// PigHuntShot.cpp (the shot, the catch popup, taking or releasing, the tutorial).
// The practice hunt (PigHuntLayer3) plays the same hunt through the hooks below.
class PigHuntLayer : public HuntScene {
 public:
  static std::shared_ptr<PigHuntLayer> create();
  std::string className() const override { return "PigHuntLayer"; }

  void update(float dt) override;
  void onAcceleration(const eng::Acceleration& sample) override;

  // Tags the dumps and tests rest on; piglet i has tag i.
  static constexpr int kScopeTag = 10;
  using HuntScene::kBubbleTag;
  static constexpr int kDartTag = 30;
  static constexpr int kShotsLabelTag = 40;
  static constexpr int kTimerLabelTag = 41;
  static constexpr int kShootMenuTag = 42;
  static constexpr int kShotsPlateTag = 46;
  static constexpr int kTimerPlateTag = 47;
  // Counter plates stand this far inside the screen's side edges.
  static constexpr float kPlateMargin = 4;
  static constexpr int kObstacleTag = 60;  // trees 60, 61; the fence 60
  static constexpr int kPopupTag = 500;
  static constexpr int kEndPopupTag = 510;
  static constexpr int kTutorialTag = 700;

 protected:
  bool init();

  // --- What the practice hunt does differently ---
  virtual std::string groundPicture() const;
  virtual bool buildGround();
  virtual std::vector<HuntPiglet> drawPiglets();
  virtual std::vector<eng::Rect> obstacleBoxes() const;
  // Last step of building: the tutorial here.
  virtual void afterCreation();
  // A dart that hit no piglet, or a shot whose time ran out.
  virtual void shotMissed() {}
  virtual std::string catchQuestion() const;
  virtual void catchShown() {}
  virtual void pushPigSelectBtn(bool take);
  // After the third shot.
  virtual void noShotsLeft() { noCatchPop(); }

  // A tree's two collision boxes: the trunk and the crown, not the whole picture.
  static void addTreeBoxes(const eng::Node& tree, std::vector<eng::Rect>& boxes);
  void releasePiglet(int i);
  int releasedPiglets() const;

  bool buildPiglets();
  bool buildScope();
  bool buildCounters();

  void changeTimerLabel();
  void pushShootBtn();
  void scopeMove();
  void scopeStatus() { scopeMoving_ = false; }
  const std::array<float, 10>& hopRows() const override;
  eng::Vec2 pigEscapePosition();
  void pigRunAway(int i);
  void fukidasiView(int i);
  void fukidashiMove();
  void dartsMove();
  void nextChallenge();
  void pigAboutView(int i);
  virtual void closePigBtn();
  void tutorialView(int step);
  void tutorialCloseBtn(int step);
  void timeWarnig() { playEffect("pi.mp3"); }
  void timerOver() { playEffect("timeover.mp3"); }

  void resolveShot();
  void showShotsLeft();
  void noCatchPop();

  ShotClock clock_;
  ScopeSteer steer_;
  eng::Rect scopeBounds_;
  int tutorialStep_ = 0;
  bool scopeMoving_ = false;
  bool locked_ = false;
  bool shotBlocked_ = false;
  bool paused_ = false;
  int hit_ = 0;  // the piglet hit by the current dart
};
