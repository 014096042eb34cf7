#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "shipment/ShipmentFarewell.h"
#include "shipment/ShipmentRankings.h"
#include "shipment/ShipmentReport.h"
#include "shipment/ShipmentResult.h"
#include "shipment/ShipmentView.h"

// The shipment: a grown pig is checked against the server's clock, priced, reported,
// stored, sent away and credited; then its figures and the rankings are shown. Every
// way out leads back to the farm. The scene sequences its parts and routes touches to
// them: the report (the server's answers), the farewell, the result screen and the
// ranking screens, each owning its nodes and state.
class PigByeLayer : public eng::Scene {
 public:
  // The three screens side by side after the farewell.
  enum class Screen { Result = 0, BreedRanking = 1, OwnerRanking = 2 };

  PigByeLayer();
  static std::shared_ptr<PigByeLayer> create();
  std::string className() const override { return "PigByeLayer"; }

  // A scene replaced before its farewell (a restart after a long absence) still pays.
  void onExit() override;
  bool onTouchBegan(const eng::Touch& touch) override;
  void onTouchEnded(const eng::Touch& touch) override;

  // Tags the stage's dumps and the tests look for.
  static constexpr int kPigTag = 300;
  static constexpr int kByePopTag = 310;
  static constexpr const char* kFarewell = "farewell";  // the farewell popup, in the modal rules
  static constexpr const char* kLoading = "loading";    // a request in flight
  static constexpr int kResultFrameTag = 320;
  static constexpr int kResultTag = 321;
  static constexpr int kScreenArrowTag = 330;  // previous and next screen, one menu each
  static constexpr int kScreenNextTag = 331;
  static constexpr int kRankingTag = 340;
  static constexpr int kSwitchTag = 341;
  // Inside the result screen.
  static constexpr int kCounterTag = 1;
  static constexpr int kPriceTag = 2;
  static constexpr int kOwnerRankTag = 3;
  static constexpr int kFeedBadgeTag = 4;
  static constexpr int kEventBadgeTag = 5;
  static constexpr int kWeightRankTag = 6;
  static constexpr int kPriceRankTag = 7;

  static constexpr int kNoPigPopup = 3;  // unlisted: shows the connection texts
  static constexpr float kSwipe = 100;

 private:
  bool init();

  // --- The parts' order: the report, then the farewell, the result and the rankings
  void startFarewell();
  void pushBtn();
  void viewPointPop();
  void menuEnable();
  void rankingSelect(Screen screen);
  void addScreenArrows();
  // The previous / next screen arrows there are.
  std::vector<std::shared_ptr<eng::Menu>> screenArrows() const;

  // --- Shared
  void myHttpReqStart();
  void myHttpReqEnd();
  void ErrPop(int code);
  void closeBtn();
  void changeScene();

  ShipmentView view_;  // before the parts: they keep a reference to it
  ShipmentReport report_;
  ShipmentFarewell farewell_;
  ShipmentResult result_;
  ShipmentRankings rankings_;
  Screen screen_ = Screen::Result;
  bool swipesEnabled_ = false;
};
