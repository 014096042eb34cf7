#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// The farmer's advice that the farm, the center and the challenge hunt show for a
// tutorial step: "popupA.png" with the farmer "ojisan_tutorial.png", the step's text
// parts and an OK button. Each scene keeps its own look; the shape is the same.
// Scenes open it as a modal, so the scene rests under it.
class TutorialPopup {
 public:
  // A text of one part set as one wrapped, left-aligned label instead of a line.
  struct OnePart {
    float fontSize = 14;
    float boxShare = 1;     // label width as a share of the popup's width
    float popupScale = 1;   // the popup picture drawn larger to hold it
    float farmerRaise = 0;  // the farmer moved up by this much
  };
  struct Look {
    bool farmer = true;
    float farmerBelowTop = 10;  // from the popup's top edge to the farmer's top
    float fontSize = 12;
    float lineGap = 16;
    // Lines centred on the popup's middle; otherwise they start just under the farmer.
    bool linesCentred = false;
    std::optional<OnePart> onePart;
    // The OK button: this far above the popup's bottom edge, or, when set, this far
    // below its centre.
    float okAboveBottom = 32;
    std::optional<float> okBelowCentre;
    int okTag = -1;  // the OK menu's tag within the popup
  };

  // The step's text cut into its parts: the text in `language`, carriage returns
  // dropped, split at "/". An empty text gives one empty part.
  static std::vector<std::string> textParts(int step, int language);

  // The popup centred on `centre`; `onOk` runs when OK is released. nullptr (logged)
  // when the popup or button pictures are missing.
  static std::shared_ptr<eng::Node> create(const std::vector<std::string>& parts, const Look& look,
                                           const eng::Vec2& centre, std::function<void()> onOk);
};
