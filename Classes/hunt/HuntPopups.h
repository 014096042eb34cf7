#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "hunt/HuntDraw.h"
#include "shell/TutorialPopup.h"

namespace eng {
class Label;
class Menu;
class Node;
}  // namespace eng

// The popups both hunts show: the caught or washed piglet with its class, stars,
// picture and arrival comment; a one-line message; the advisor's explanation.
class HuntPopups {
 public:
  using Press = std::function<void()>;
  struct Button {
    std::string picture;  // normal image; the pressed one adds "_"
    Press press;
  };

  // nullptr when the frame picture is missing. The scene shows them as modals.
  static std::shared_ptr<eng::Node> arrivalPop(const HuntPiglet& piglet, const std::string& title,
                                               const std::string& question, bool japanese, bool sound,
                                               const eng::Vec2& centre);
  static std::shared_ptr<eng::Node> messagePop(const std::string& background, const std::vector<std::string>& lines,
                                               float fontSize, float lineGap, const eng::Vec2& centre);
  // The advisor's explanation (TutorialPopup) as the hunts show it: the lines centred
  // under the farmer, OK 110 points below the centre.
  static TutorialPopup::Look advisorLook(float fontSize, float lineGap);
  // A row of buttons centred on `at`; false when a picture is missing.
  static bool addButtons(eng::Node& popup, const std::vector<Button>& buttons, const eng::Vec2& at, int tag);

  static constexpr int kQuestionTag = 20;
  static constexpr int kButtonsTag = 30;
  static constexpr int kBadgeTag = 40;
  static constexpr int kStarTag = 41;  // five: 41 to 45
  static constexpr int kPictureTag = 50;
  static constexpr int kCommentTag = 51;
};
