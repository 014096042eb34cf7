#pragma once

#include "engine/base/Geometry.h"

// Scrubbing the chosen piglet: a brush stroke of more than 20 points inside the
// piglet's box counts once per frame until the finger moves again or lets go;
// 36 counted strokes wash it clean.
class ScrubBrush {
 public:
  static constexpr float kStroke = 20;
  static constexpr int kScrubs = 36;

  // A touch inside the piglet puts the brush there.
  void touchBegan(const eng::Vec2& point) { last_ = point; }
  // The brush follows the finger; a long enough stroke inside the piglet arms a scrub.
  void touchMoved(const eng::Vec2& point, bool insidePiglet);
  void touchEnded() { scrubbing_ = false; }

  enum class Scrub { None, Counted, CountedWithSound, Clean };
  // End of a frame: counts one scrub while armed.
  Scrub frame();

  int count() const { return count_; }
  bool scrubbing() const { return scrubbing_; }

 private:
  eng::Vec2 last_;
  bool scrubbing_ = false;
  int count_ = 0;
};

// Depth and size of a wandering piglet by its height on the screen: lower is nearer.
struct PondLayer {
  int z;
  float scale;
  static PondLayer at(float y);
};

// The area the muddy piglets wander in, from the muddy picture's size.
class PondField {
 public:
  static eng::Rect bounds(const eng::Size& muddy, bool tall);
  // Held inside, y first, then x.
  static eng::Vec2 hold(const eng::Vec2& position, const eng::Rect& bounds);
  // Pushing an overlapping neighbour aside: a tenth of the muddy width, away from `from`.
  static float pushAside(float neighbourX, float fromX, float muddyWidth);
};
