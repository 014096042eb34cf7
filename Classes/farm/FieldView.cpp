/*
 * Picks the crossing from the pig's x; width 80 gives 10-point edge strips.
 */
#include "farm/FieldView.h"

FieldView::Crossing FieldView::crossing(bool fieldShown, float x, float pigWidth) {
  const float edge = kEdgeShare * pigWidth;
  if (fieldShown) return x < edge ? Crossing::ToPen : Crossing::None;
  return x > kFarmWidth - edge ? Crossing::ToField : Crossing::None;
}
