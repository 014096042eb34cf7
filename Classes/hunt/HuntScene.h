#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Scene.h"
#include "hunt/HuntDraw.h"
#include "shell/SceneBasics.h"

class Pigs;
namespace eng {
class Sprite;
}

// What the challenge hunt and the pond share: what the hunting map handed over, the
// five drawn piglets as children tagged 1 to 5, their hops and their sleep bubbles.
class HuntScene : public eng::Scene {
 protected:
  static constexpr int kAnimationAction = 1;
  static constexpr int kHopAction = 2;

  // The first steps of building: a fresh draw sequence, the sound flag, the language,
  // the hunting map's settings, touches on and the scene's sounds loaded.
  void beginHunt(std::initializer_list<const char*> sounds);

  // A Pigs for every drawn piglet (an empty draw leaves its number free) at a drawn
  // spot; `dress` then sets its look. False when a piglet's picture is missing.
  using Dress = std::function<void(Pigs& pig, const HuntPiglet& drawn)>;
  bool addPiglets(int z, const Dress& dress);

  Pigs* piglet(int i) const;
  // Where piglet i hops next, from the scene's own row table.
  eng::Vec2 pigPosition(int i);
  virtual const std::array<float, 10>& hopRows() const = 0;
  // Piglet i hops to a new spot in a second; then every piglet may set off again.
  void pigAway(int i);
  void pigStatus();

  // The pulsing sleep bubble, and where it sits beside its piglet.
  static std::shared_ptr<eng::Sprite> sleepBubble();
  static eng::Vec2 bubbleSpot(const Pigs& pig);
  void fukidasiDele(int i);

  // Opens a popup over the hunt, which rests under it: the hunts' popups may stack (a
  // tutorial step over a catch); the back key is the scene's as before.
  static constexpr const char* kPopupKind = "hunt popup";
  bool showPopup(std::shared_ptr<eng::Node> popup, int z, int tag, const char* kind = kPopupKind);

  void playEffect(const char* name) const;
  float shift() const { return basics_.tall ? SceneBasics::kTallShift : 0; }
  // The middle of the screen: (160, 284) on the tall one.
  eng::Vec2 centre() const { return {160, 240 + shift()}; }

  SceneBasics basics_;
  HuntSetup setup_;
  std::vector<HuntPiglet> piglets_;
  bool japanese_ = false;

  static constexpr int kBubbleTag = 20;  // + piglet number
};
