#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "hunt/HuntDraw.h"
#include "hunt/WashRules.h"
#include "shell/SceneBasics.h"

class Pigs;

// The washing hunt at the pond: five muddy piglets wander in front of a tub; the
// player drags one in, scrubs it clean and only then sees its breed.
//
// Sources: PigHuntLayer2.cpp (building, wandering, every frame), PigHuntWash.cpp
// (touches, the questions, washing, the result and the new pig row).
class PigHuntLayer2 : public eng::Scene {
 public:
  static std::shared_ptr<PigHuntLayer2> create();
  std::string className() const override { return "PigHuntLayer2"; }

  void update(float dt) override;
  bool onTouchBegan(const eng::Touch& touch) override;
  void onTouchMoved(const eng::Touch& touch) override;
  void onTouchEnded(const eng::Touch& touch) override;

  // The picture every piglet shows until it is washed.
  static constexpr int kMuddyLook = 728;
  // Tags the dumps and tests rest on; piglet i has tag i.
  static constexpr int kBubbleTag = 20;  // + piglet number
  static constexpr int kTubTag = 30;
  static constexpr int kBucketTag = 31;
  static constexpr int kBrushTag = 32;
  static constexpr int kFoamTag = 33;
  static constexpr int kSparkleTag = 34;
  static constexpr int kFirstPopTag = 400;
  static constexpr int kQuestionPopTag = 410;
  static constexpr int kResultPopTag = 500;

 private:
  bool init();
  bool buildPond();
  bool buildPiglets();

  void firstPop();
  void firstPopCloseBtn();
  void pigUpdate();
  void pigChangeStart();
  void pigChangeStop();
  eng::Vec2 pigPosition(int i);
  void pigAway(int i);
  void pigStatus();
  void pigNotBump(int i);
  void pigLayerAdjust(Pigs& pig);
  void fukidasiView(int i);
  void fukidasiDele(int i);
  void fukidashiMove();

  void setPopupBtn();
  void setConfirmBtn();
  void pushBtn(int choice);
  void pigByeStatus(int choice);
  void washingPig();
  void bubbleStart();
  void pigCleanUp();
  void pigAboutView();
  void pushPigSelectBtn();

  Pigs* piglet(int i) const;
  int pigletAt(const eng::Vec2& point) const;
  bool isFree(const Pigs& pig) const;
  eng::Vec2 tubSpot() const;
  void playEffect(const char* name) const;
  void questionPop(const std::string& text, const std::vector<std::pair<std::string, int>>& buttons);
  float shift() const { return basics_.tall ? SceneBasics::kTallShift : 0; }
  eng::Vec2 centre() const;

  SceneBasics basics_;
  HuntSetup setup_;
  std::vector<HuntPiglet> piglets_;
  eng::Size muddy_;
  eng::Rect field_;
  bool japanese_ = false;
  bool choosing_ = false;
  bool washing_ = false;
  int inTub_ = 0;  // the piglet in the tub, 0 for none
  ScrubBrush brush_;
};
