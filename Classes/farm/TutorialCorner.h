#pragma once

#include <memory>
#include <optional>

#include "engine/base/Geometry.h"
#include "farm/FarmTutorial.h"

class GameLayer;
namespace eng {
class Node;
}

// The farm's tutorial on screen: the farmer's popup for a step, its OK button and the
// blinking pointers it leaves. The decisions are FarmTutorial's; this owns what it
// shows and what it remembers between steps.
class TutorialCorner {
 public:
  explicit TutorialCorner(GameLayer& farm) : farm_(farm) {}
  TutorialCorner(const TutorialCorner&) = delete;
  TutorialCorner& operator=(const TutorialCorner&) = delete;

  // The steps a scene creation asks for.
  void entry();
  // Pig `index` grew up before the shipping step was done: its pointer's pig.
  void shipment(int index);
  // The step's popup, unless a popup that stops it is up.
  void view(int step);
  // The pointers the event takes away.
  void removePointer(FarmTutorial::PointerEvent event);
  // While the tutorial keeps pigs from leaving droppings (read at entry).
  bool unchiSuppressed() const { return unchiSuppressed_; }

 private:
  void closeBtn(int step);
  std::shared_ptr<eng::Node> pop(int step);
  bool addTicket(eng::Node& popup, const eng::Vec2& centre) const;
  void showPointer(FarmTutorial::Pointer pointer);
  float menuButtonX(int buttonTag) const;
  void followPig();

  GameLayer& farm_;
  bool unchiSuppressed_ = false;
  // The first pig that grew up before the shipping step was done: the pig pointer's.
  std::optional<int> shipmentPig_;
};
