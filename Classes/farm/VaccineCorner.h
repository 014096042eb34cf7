#pragma once

#include "engine/base/Geometry.h"

class GameLayer;

// The vaccine icon, while a vaccine is in stock: dragged by the finger, a pig dropped
// on it asks the vaccinating question; "yes" marks the pig's status popup, stores the
// vaccination and uses the vaccine up. Otherwise the icon goes back to its place.
class VaccineCorner {
 public:
  explicit VaccineCorner(GameLayer& farm) : farm_(farm) {}
  VaccineCorner(const VaccineCorner&) = delete;
  VaccineCorner& operator=(const VaccineCorner&) = delete;

  void showVaccineIcon();
  void touchVaccineBegan(eng::Vec2 at);
  void touchVaccineMoved(eng::Vec2 at);
  void touchVaccineEnded();
  // Pig `index` was let go with its box at `box`.
  void pigLetGo(int index, const eng::Rect& box);

 private:
  // setWakuchinBtn; its answer is pushWakuchinBtn, and a yes ends in wakuchinDBUP.
  void openVaccinatingDialog(int index);
  void pushWakuchinBtn(int index, int no, bool yes);
  void wakuchinDBUP(int no);
  void returnVaccineIcon();

  GameLayer& farm_;
  bool returning_ = false;  // the icon goes home when the touch ends
};
