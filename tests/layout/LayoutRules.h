#pragma once

#include <string>
#include <vector>

#include "FramePixels.h"
#include "SceneItems.h"

// What a player must be able to read on one screen, checked from a dump:
// - every shown label's ink lies on the screen and inside its frame (the topmost picture
//   under the middle of its text: popup, plate, bubble, bar), clear of the frame's border;
// - no two shown labels overlap, and no later picture covers part of a label or a star
//   (a label under a layer, a picture of a fifth of the screen or more such as a popup, or
//   wholly under later pictures is hidden, not covered; one moved off the screen is gone);
// - a tutorial pointer points at the nearest thing in its line, not away from it;
// - a call-out (a pointer or a speech bubble) is wholly clear of a layer drawn over it or
//   wholly under it, never half out from under a dialog, and covers no label's frame;
// - a tick stands in the box that begins its row;
// - a button set within a frame's bounds, its middle on the frame's inside, lies clear of
//   the frame's border; one standing past the bounds, or a close button on its title bar's
//   corner, overhangs on purpose.
// Each finding names the label (or picture) with its tag path and the frame.
class LayoutRules {
 public:
  LayoutRules(const SceneItems& scene, FramePixels& pixels) : s_(scene), pixels_(pixels) {}

  std::vector<std::string> check();

  // How far ink may stand past an edge before it counts, in points.
  static constexpr float kSlack = 0.5f;

 private:
  struct Samples {
    std::vector<eng::Vec2> points;
  };
  int alphaAt(const SceneItem& picture, const eng::Vec2& world, FramePixels::Pixel* colour = nullptr);
  bool isAncestor(int maybeAncestor, int of) const;
  // The share of the rectangle's sample points under opaque parts of pictures drawn after
  // item `i`; `single` names the picture when one picture does it all.
  float coveredShare(int i, const eng::Rect& r, int* single, bool layersOnly);
  bool isLayer(const SceneItem& picture) const;
  bool offScreen(const eng::Rect& r) const;
  int frameOf(int label);
  // The topmost picture drawn before item `i` that is opaque at `at`; -1 for none.
  int pictureUnder(int i, const eng::Vec2& at);
  bool hidden(int i);

  void checkScreen(int label);
  void checkFrame(int label, int frame);
  void checkCovers(int i, const char* what);
  void checkOverlaps(const std::vector<int>& labels);
  void checkTick(int tick, const std::vector<int>& labels);
  void checkPointer(int arrow);
  void checkCallout(int callout, const std::vector<int>& frames);
  void checkButton(int button);

  std::string where(int i) const;

  const SceneItems& s_;
  FramePixels& pixels_;
  std::vector<std::string> findings_;
};
