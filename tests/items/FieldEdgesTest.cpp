/*
 * Checks when a dragged pig crosses between the pen and the grazing field, given which of them is
 * shown, the pig's x and its width.
 */
#include <gtest/gtest.h>

#include "farm/FieldView.h"

namespace {

struct EdgeCase {
  bool fieldShown;
  float x;
  FieldView::Crossing crossing;
};

class FieldEdgesTest : public testing::TestWithParam<EdgeCase> {};

// A pig 64 points wide: the edges lie 8 points inside the screen.
TEST_P(FieldEdgesTest, DraggedPastAnEdge) {
  EXPECT_EQ(FieldView::crossing(GetParam().fieldShown, GetParam().x, 64), GetParam().crossing);
}

// Both limits are strict: 312 stays and 312.5 crosses, 8 stays and 7.5 crosses. Each side has one
// way out, so x 2 in the pen and x 319 in the field do nothing.
INSTANTIATE_TEST_SUITE_P(Edges, FieldEdgesTest,
                         testing::Values(EdgeCase{false, 312, FieldView::Crossing::None},
                                         EdgeCase{false, 312.5f, FieldView::Crossing::ToField},
                                         EdgeCase{false, 2, FieldView::Crossing::None},
                                         EdgeCase{true, 8, FieldView::Crossing::None},
                                         EdgeCase{true, 7.5f, FieldView::Crossing::ToPen},
                                         EdgeCase{true, 319, FieldView::Crossing::None}));

}  // namespace
