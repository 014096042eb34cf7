#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Geometry.h"
#include "farm/DroppingCorner.h"
#include "farm/FarmArea.h"
#include "farm/FarmItems.h"
#include "farm/FarmTutorial.h"
#include "farm/FoodCorner.h"
#include "farm/NoticeCorner.h"
#include "farm/PigHerd.h"
#include "farm/PigMoodActions.h"
#include "farm/ShippingCorner.h"
#include "farm/TutorialCorner.h"
#include "farm/VaccineCorner.h"
#include "shell/MainScene.h"

class Pigs;
namespace eng {
class Menu;
struct Touch;
}  // namespace eng

// The farm: the pen where the player's pigs live, with their food, droppings,
// the truck, the points and the food buttons.
//
// Sources by job: GameLayer.cpp (building, timers, every frame, placement),
// GameLayerMoods.cpp (the behaviour tick's sprite work, speech bubbles),
// GameLayerTouch.cpp (touch routing), ShippingCorner (the truck, the shipping
// question and departure), VaccineCorner (the vaccine icon and question), FoodCorner
// (food buttons, buying, placing, eating), DroppingCorner (droppings and
// cleaners), GameLayerPopups.cpp (error popup, back key, points label),
// NoticeCorner (gift, login and newspaper bonuses, newspaper, notices),
// TutorialCorner (the tutorial's popups and pointers),
// GameLayerHooks.cpp (the status popup, items, notices and field view, left for
// the code that owns those: see "Hooks" below).
class GameLayer : public MainScene, private PigMoodActions {
 public:
  static std::shared_ptr<GameLayer> create();
  std::string className() const override { return "GameLayer"; }
  ~GameLayer() override;

  // Tags the rules rest on.
  static constexpr int kBubbleTagOffset = 80;  // pig i's bubble: i + 80
  static constexpr int kFoodButtonsTag = 380;
  static constexpr int kPointsLabelTag = 99;
  static constexpr int kPointsBarTag = 98;
  static constexpr int kTruckTag = 1000;
  static constexpr int kGroundTag = 101;
  static constexpr int kFenceBackTag = 102;
  static constexpr int kFenceFrontTag = 103;
  static constexpr int kFoodGuideTag = 390;
  static constexpr int kFoodPopupTag = 8100;
  static constexpr int kFoodDiscardTag = 8200;
  static constexpr int kTutorialTag = 8300;
  static constexpr int kMenuPointerTag = 8310;
  static constexpr int kFoodPointerTag = 8311;
  static constexpr int kDroppingPointerTag = 8312;
  static constexpr int kVaccinePointerTag = 8313;
  static constexpr int kPigPointerTag = 8314;
  static constexpr int kRobotTag = 9101;
  static constexpr int kCleaningPigTag = 9102;
  static constexpr int kMarkerFirstTag = 9110;  // ten "1pt" marker slots
  static constexpr int kVaccineIconTag = 9999;
  // The delayed taps' schedule keys: a pig's status, a food's discard question, a grazing sign.
  static constexpr const char* kStatusTapKey = "statusPopTap";
  static constexpr const char* kFoodTapKey = "foodDialogTap";
  static constexpr const char* kGrazingTapKey = "grazingSignTap";

  // Drawing orders.
  static constexpr int kGroundZ = -90;
  static constexpr int kFenceBackZ = -80;
  static constexpr int kUnchiZ = -20;
  static constexpr int kFoodZ = -10;
  static constexpr int kFenceFrontZ = 50;
  static constexpr int kTruckZ = 60;
  static constexpr int kBubbleZ = 70;
  static constexpr int kCleanerZ = 80;
  static constexpr int kFoodButtonsZ = 400;
  static constexpr int kPopupZ = 1500;
  static constexpr int kGuideZ = 3000;

  // --- The state the farm's rules read (also what tests look at) ---------------
  struct State {
    bool hourPassed = false;
    bool tapPending = false;  // a delayed tap action is scheduled or its popup is up
    bool farmPaused = false;  // a new food waits to be placed, or the newspaper is open
    bool pigDragged = false;  // a pig moved in this touch
    int selectedPig = 0;
    eng::Vec2 touchStart;
  };
  const State& state() const { return state_; }
  const PigHerd& herd() const { return *herd_; }
  const std::optional<FarmArea>& area() const { return area_; }
  const FarmItems& items() const { return items_; }
  int points() const { return points_; }

  // --- What the farm's corners use of the scene -----------------------------------
  Pigs* pigSprite(int index) const;
  int lookOf(int index) const;
  bool japanese() const;
  using MainScene::isSoundOn;
  using MainScene::isTall;
  void sound(const char* effect) const;
  void refreshScene();
  void ErrPop(int code);
  void setPoints(int points);
  void setFarmPaused(bool paused) { state_.farmPaused = paused; }
  // Runs `action` 0.1 s from now unless the finger moves off first; the tap is pending
  // until tapDone() or the status popup closing.
  void runDelayedTap(const char* key, std::function<void()> action);
  void tapDone() { state_.tapPending = false; }
  // Pig `index`'s speech bubble picture `number`, following the pig; and its removal.
  void fukidasiView(int index, int number);
  void fukidasiDele(int index);
  // A tutorial step's popup (TutorialCorner), unless a popup that stops it is up.
  void tutorialView(int step) { tutorial_.view(step); }
  // Status popup of pig `index` (0.1 s after a tap on it, or after a vaccination). The
  // popup sets `state_.selectedPig`; closing it goes through deleteStatusPop.
  void setStatusPop(int index);
  // The vaccine is used up on a pig now stored vaccinated: the herd's view is rebuilt
  // unless that would disturb a meal.
  void vaccineUsedUp();
  // Runs `action` `delay` seconds from now, as an action of the scene.
  void afterScene(float delay, std::function<void()> action);
  // Closes the status popup; clears the pending tap (done). Bonus popups close
  // through it too.
  void deleteStatusPop();
  void removeTutorialPointer(FarmTutorial::PointerEvent event) { tutorial_.removePointer(event); }
  // Opens one of the farm's popups through the modal layer (FarmModals has the rules);
  // the back key still asks the exit question over it. False when refused.
  bool openPopup(const char* kind, std::shared_ptr<eng::Node> popup, int zOrder, int tag);

 protected:
  // --- Hooks: small methods other farm code fills in ----------------------------
  // They live in GameLayerHooks.cpp, or forward to the corner that owns them.
  // The item check: floorings expiring, the air conditioner and robot breaking.
  void itemCheck();
  // Decorations of the items in use other than the cleaners and vaccine icon
  // (air conditioner, field sign, post box), called at building.
  void showItemDecorations();
  // Grazing signs (touch began on one, 0.1 s later) and pen/field transfers.
  bool touchesGrazingSign(eng::Vec2 at) const;
  void grazingSignTapped(eng::Vec2 at);
  void grazingTransfer(int index);
  // Post box, notice and event buttons; the popups of building step 13 (NoticeCorner).
  void showNoticeButtons() { notices_.showButtons(); }
  void showStartPopups() { notices_.showStartPopups(); }
  void postBoxTapped(eng::Vec2 at) { notices_.postBoxTapped(at); }
  // Tutorial (TutorialCorner): the steps of a scene creation; pig `index` grew up
  // before the shipping step was done.
  void tutorialEntry() { tutorial_.entry(); }
  void shipmentTutorial(int index) { tutorial_.shipment(index); }

  // --- Operations the hooks call ------------------------------------------------
  void closeBtn();

 private:
  bool init();
  void beforeMenuLeave() override;
  ExitConfirmPop::Hooks exitPopHooks() override;

  // Building (GameLayer.cpp).
  void readItems();
  void readSettings();
  bool showGround();
  void createPigs(bool catchUp);
  // `at` nothing: a new start point.
  std::shared_ptr<Pigs> addPigSprite(int index, std::optional<eng::Vec2> at);
  void startTimers();
  void sicknessDraws();
  void pigAgeCheck();
  void rebuildPigSprites();
  void update(float dt) override;
  void updatePig(int index);
  eng::Vec2 pigPosition(int index);
  void pigNotBump(int index, eng::Node& pig);
  void pigAway(int index);
  void stopPigAway(int index);
  void pigLayerAdjust(int index);
  bool anyPigChosen() const;
  // A popup opening takes the finger from the farm: a pig it held walks on.
  void releaseHeldPigs();
  // The same, and nothing stays dragged or carried either: the scene hears no more of the touch.
  void forgetTouch();

  // Moods and bubbles (GameLayerMoods.cpp).
  PigMood::Flags moodFlags(int index) const override;
  void fallAsleep(int index) override;
  void standStill(int index) override;
  void walkAway(int index) override;
  void takeStep(int index) override;
  void wakeUp(int index) override;
  void walkOn(int index) override;
  void fukidashiMove();
  Pigs* freePigSprite(int index) const;  // null while held

  // Touches (GameLayerTouch.cpp).
  bool onTouchBegan(const eng::Touch& touch) override;
  void onTouchMoved(const eng::Touch& touch) override;
  void onTouchEnded(const eng::Touch& touch) override;
  void onTouchCancelled(const eng::Touch& touch) override;
  void touchPigsBegan(eng::Vec2 at);
  void touchPigsMoved(eng::Vec2 at);
  void touchPigsEnded();
  void cancelDelayedTaps();

  // Popups and labels (GameLayerPopups.cpp).
  void showPointsLabel();

  std::unique_ptr<PigHerd> herd_;
  FarmItems items_;
  std::optional<FarmArea> area_;
  State state_;
  int points_ = 0;
  int fenceKind_ = 0;
  bool bubblesMoving_ = false;
  double secondsAway_ = 0;
  DroppingCorner droppings_{*this};
  ShippingCorner shipping_{*this};
  VaccineCorner vaccine_{*this};
  std::optional<FoodCorner> food_;  // from readItems on: it eats from the herd made there
  TutorialCorner tutorial_{*this};
  NoticeCorner notices_{*this};
};
