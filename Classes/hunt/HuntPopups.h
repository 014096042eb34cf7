#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hunt/HuntDraw.h"
#include "shell/PopupBuilder.h"
#include "shell/TutorialPopup.h"

namespace eng {
class Node;
}

// The popups both hunts show: the caught or washed piglet with its class, stars,
// picture and arrival comment; framed messages; the advisor's explanation. Their buttons
// are the menu tagged kButtonsTag, over the texts.
class HuntPopups {
 public:
  // nullptr when a picture is missing. The scene shows it as a modal; its buttons sit
  // 110 points below the centre.
  static std::shared_ptr<eng::Node> arrivalPop(const HuntPiglet& piglet, const std::string& title,
                                               const std::string& question, bool japanese, bool sound,
                                               const eng::Vec2& centre, PopupDescription::Buttons buttons,
                                               std::function<void(bool yes)> answer);
  // The arrival popup's buttons changed while it is up; false when a picture is missing.
  static bool replaceArrivalButtons(eng::Node& popup, const eng::Vec2& centre, PopupDescription::Buttons buttons,
                                    std::function<void(bool yes)> answer);
  // The hunts' popup at `centre`, its buttons yet to be named; the caller names the frame.
  static PopupDescription framed(const eng::Vec2& centre);
  // Black lines centred a little above the middle, `lineGap` apart, and no buttons yet:
  // the caller names the frame and adds its own parts, buttons and answer.
  static PopupDescription message(const std::vector<std::string>& lines, float fontSize, float lineGap,
                                  const eng::Vec2& centre);
  // The advisor's explanation (TutorialPopup) as the hunts show it: the lines centred
  // under the farmer, OK 110 points below the centre.
  static TutorialPopup::Look advisorLook(float fontSize, float lineGap);

  static constexpr int kTextZ = 2;
  static constexpr int kButtonsZ = 3;
  static constexpr int kQuestionTag = 20;
  static constexpr int kButtonsTag = 30;
  static constexpr int kBadgeTag = 40;
  static constexpr int kStarTag = 41;  // five: 41 to 45
  static constexpr int kPictureTag = 50;
  static constexpr int kCommentTag = 51;
};
