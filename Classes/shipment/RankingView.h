#pragma once

#include <functional>

#include "shipment/RankingList.h"

namespace eng {
class Node;
}

// Draws the current page of a ranking list into a node: one line per row (rank and
// value aligned right, name left) and the page arrows. RankingPager turns the pages.
class RankingView {
 public:
  struct Layout {
    float firstLineY = 0;  // centre of the top line
    float lineHeight = 22;
    float rankRightX = 70;
    float valueRightX = 170;
    float nameLeftX = 180;
    float nameMaxWidth = 118;  // to the frame's inner edge; longer names end in "…"
    float fontSize = 14;
    float arrowX = 160;
    float arrowGap = 18;       // between the list and an arrow
    bool blinkArrows = false;  // the options scene's arrows blink once a second (by fading)
  };

  static constexpr int kLinesTag = 8100;
  static constexpr int kNextArrowTag = 8101;
  static constexpr int kPreviousArrowTag = 8102;
  static constexpr int kEmptyTag = 8103;  // the line saying the list is empty, in the lines
  static constexpr const char* kArrow = "arrow2_1.png";
  static constexpr const char* kArrowPressed = "arrow2_2.png";

  // Replaces the page shown in `parent`. `onTurn` gets +1 from the next-page arrow
  // (under the list) and -1 from the previous-page arrow (above it).
  static void drawPage(eng::Node& parent, const RankingList& list, bool japanese, const Layout& layout,
                       const std::function<void(int)>& onTurn);
  // Removes the lines and both arrows.
  static void clearPage(eng::Node& parent);
  static bool arrowShown(const eng::Node& parent, int delta);
  static void setArrowsEnabled(eng::Node& parent, bool enabled);

 private:
  static void addArrow(eng::Node& parent, int delta, float y, const Layout& layout,
                       const std::function<void(int)>& onTurn);
};
