#pragma once

// The grazing field as a second view of the farm: which way a dragged pig
// crosses, and what the field looks like.
class FieldView {
 public:
  static constexpr int kGroundKind = 3;
  static constexpr int kNoPig = 0;        // opened from the field sign
  static constexpr int kBackToPen = 100;  // the pen sign
  static constexpr float kEdgeShare = 0.125f;
  static constexpr float kFarmWidth = 320;
  static constexpr float kGrazingSeconds = 60;
  static constexpr const char* kBackFence = "fence_01_1.png";
  static constexpr const char* kFrontFence = "fence_00_2.png";

  enum class Crossing { None, ToField, ToPen };
  // A pig held at `x`: in the pen, past the right edge it goes out to the field;
  // in the field, past the left edge it comes back.
  static Crossing crossing(bool fieldShown, float x, float pigWidth);
};
