#pragma once

#include "engine/base/Geometry.h"
#include "engine/label/TextLayout.h"

namespace eng {

// A text as a device's layout measured it, in design points.
struct MeasuredText {
  Size size;  // the layout's box (the wrap width when wrapped)
  Rect ink;   // the inked pixels' bounds from the layout's top-left corner, y down; empty without ink
};

// Where a measured text's ink and picture lie in a box of at least its size (boxSize when
// bigger): the same on every stage, whichever layout measured it. Box space is the label's
// own, y up from its bottom-left corner; the text sits at the top of the box, aligned in
// its width when unwrapped.
class TextPlacement {
 public:
  TextPlacement(const TextStyle& style, const MeasuredText& measured, const Size& boxSize);

  // The box the text is placed in.
  const Size& box() const { return box_; }
  // How far the layout's left edge stands off the box's.
  float alignShift() const { return shift_; }
  // The ink in box space; empty for a text without ink.
  Rect inkRect() const;
  // What a picture of the text must cover: the box and the ink with a margin, to whole points.
  Rect pictureRect() const;
  // The picture's top-left corner from the box's top-left corner, y down.
  Vec2 pictureOrigin() const;

 private:
  MeasuredText measured_;
  Size box_;
  float shift_ = 0;
};

}  // namespace eng
