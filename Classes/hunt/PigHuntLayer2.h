#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hunt/HuntScene.h"
#include "hunt/WashRules.h"
#include "shell/PopupBuilder.h"

// The washing hunt at the pond: five muddy piglets wander in front of a tub; the
// player drags one in, scrubs it clean and only then sees its breed.
//
// Sources: PigHuntLayer2.cpp (building, wandering, every frame), PigHuntWash.cpp
// (touches, the questions, washing, the result and the new pig row).
class PigHuntLayer2 : public HuntScene {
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
  using HuntScene::kBubbleTag;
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
  const std::array<float, 10>& hopRows() const override;
  void pigNotBump(int i);
  void pigLayerAdjust(Pigs& pig);
  void fukidasiView(int i);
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

  int pigletAt(const eng::Vec2& point) const;
  bool isFree(const Pigs& pig) const;
  eng::Vec2 tubSpot() const;
  // The choice each answer makes (OK answers no).
  void questionPop(const std::string& text, PopupDescription::Buttons buttons, int yes, int no);

  eng::Size muddy_;
  eng::Rect field_;
  bool choosing_ = false;
  bool washing_ = false;
  bool washed_ = false;  // the chosen piglet is clean: nothing more is asked or touched
  int inTub_ = 0;        // the piglet in the tub, 0 for none
  ScrubBrush brush_;
};
