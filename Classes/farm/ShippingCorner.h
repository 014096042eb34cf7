#pragma once

#include "engine/base/Geometry.h"

class GameLayer;

// The truck and the way a pig leaves the farm on it: a pig dropped on the truck is
// chosen and rides it while the shipping question is up; "yes" stores it as the pig
// to ship and drives off to the shipment, "no" puts it back in the pen.
class ShippingCorner {
 public:
  explicit ShippingCorner(GameLayer& farm) : farm_(farm) {}
  ShippingCorner(const ShippingCorner&) = delete;
  ShippingCorner& operator=(const ShippingCorner&) = delete;

  void showTruck();
  // Pig `index` was let go with its box at `box`.
  void pigLetGo(int index, const eng::Rect& box);

 private:
  // setPopupBtn: the first pig lying on the truck; its answer is pushBtn.
  void openShippingDialog();
  void pushBtn(bool yes);
  // 1: the chosen pig is stored as the one to ship; 2: every chosen pig goes back.
  void pigByeStatus(int answer);
  void truckMove();
  void changeScene();

  GameLayer& farm_;
};
