#pragma once

#include <vector>

#include "engine/base/Geometry.h"
#include "store/UnchiRow.h"

class GameLayer;

// The farm's droppings: shown from their rows, left by pigs (live and for the hours
// away), cleaned by hand, by the poop robot and by the cleaning pig with its "1pt"
// markers. It owns the rows shown, which of them the finger holds and what the
// cleaners are doing.
class DroppingCorner {
 public:
  explicit DroppingCorner(GameLayer& farm) : farm_(farm) {}
  DroppingCorner(const DroppingCorner&) = delete;
  DroppingCorner& operator=(const DroppingCorner&) = delete;

  void showCleaners();
  // The droppings of the table (none in the field view), replacing the shown ones.
  void initUnchiSet();
  void removeUnchiSprites();
  void pigMakeUnchi(int index);
  void pigPastMakeUnchi(int no, double secondsAway);
  void touchUnchiBegan(eng::Vec2 at);
  void touchUnchiEnded(eng::Vec2 at);
  // Every frame: an idle cleaner sets off for a dropping.
  void sendCleaners();
  bool anyUnchiShown() const;
  int count() const { return static_cast<int>(unchiRows_.size()); }

 private:
  void cleanUnchi(int tag, float endX, float shownX);
  // `marker`: the cleaning pig's "1pt" marker whose point is paid with this removal.
  void deleteUnchi(int tag, int marker = 0);
  void funbaMove(int tag, eng::Vec2 to);
  void funbaDeleteUnchi(int tag);
  void funbaGoHome();
  void cleanPigMove(int tag, eng::Vec2 to);
  int addCleaningPigMarker(eng::Vec2 at);
  void cleanPigDeleteUnchi(int tag, int marker);
  void cleanPigGoHome();
  void cleanPigSleep();
  void cleanPigBonus(int marker);
  void cleanPigBonus2(int marker);
  void unchiJumpAway(int tag, eng::Vec2 by, int marker = 0);
  int unchiTagOf(int no) const;
  int unchiNoOf(int tag) const;
  eng::Vec2 robotHome() const;
  eng::Vec2 cleaningPigHome() const;

  GameLayer& farm_;
  std::vector<UnchiRow> unchiRows_;  // in tag order from 701
  std::vector<float> unchiShownX_;
  std::vector<bool> unchiTouched_;
  bool robotBusy_ = false;
  bool cleaningPigBusy_ = false;
  std::vector<int> paidMarkers_;  // "1pt" markers whose point was stored with their removal
};
