/*
 * Lays out a tutorial step's popup as a description and has PopupBuilder make the nodes. Text
 * comes in as parts, which decide the layout: a single part may become one wrapped label, several
 * become lines. Offsets are measured from the popup's centre with y upwards, and the text's place
 * follows from the farmer's, so the farmer is placed first.
 */
#include "shell/TutorialPopup.h"

#include "engine/base/Log.h"
#include "shell/PopupBuilder.h"
#include "store/Util.h"

namespace {

// Under the farmer, the first line's centre sits this far below its feet; a one-part
// label's top edge a little higher.
constexpr float kTextBelowFarmer = 12;
constexpr float kOnePartLift = 7;
// Centred lines sit a little below the popup's middle, clear of the farmer.
constexpr float kCentredLinesDrop = 10;

constexpr const char* kFarmer = "ojisan_tutorial.png";

PopupDescription::Text line(const std::string& text, float fontSize, const eng::Vec2& offset) {
  return {.text = text, .size = fontSize, .offset = offset, .z = 2};
}

}  // namespace

std::vector<std::string> TutorialPopup::textParts(int step, int language) {
  std::vector<std::string> parts = Util::split(Util::removeCR(Util::getTutorialText(step, language)), '/');
  if (parts.empty()) parts.emplace_back();
  return parts;
}

std::shared_ptr<eng::Node> TutorialPopup::create(const std::vector<std::string>& parts, const Look& look,
                                                 const eng::Vec2& centre, std::function<void()> onOk) {
  PopupDescription description;
  description.frame = "popupA.png";
  description.centre = centre;
  // Places follow the picture's own size, even when it is drawn larger.
  const eng::Size size = PopupBuilder::frameSize(description);
  // The one-part look needs both the setting and exactly one part; otherwise the parts are set as
  // lines, even when the look has a OnePart.
  const bool onePart = look.onePart && parts.size() == 1;
  if (onePart) description.frameScale = look.onePart->popupScale;

  const float top = size.height / 2;
  // Without a farmer, or with its picture missing, the text starts where the farmer's top would
  // have been, less the usual gap.
  float textTop = top - look.farmerBelowTop - kTextBelowFarmer;
  const float farmerHeight = look.farmer ? PopupBuilder::pictureSize(kFarmer).height : 0;
  if (farmerHeight > 0) {
    const float raise = onePart ? look.onePart->farmerRaise : 0;
    const float farmerY = top - look.farmerBelowTop - farmerHeight / 2 + raise;
    description.parts.push_back(PopupDescription::Picture{.name = kFarmer, .offset = {0, farmerY}});
    // Follows the farmer's real bottom edge, so raising the farmer raises the text with it.
    textTop = farmerY - farmerHeight / 2 - kTextBelowFarmer;
  } else if (look.farmer) {
    eng::log("tutorial farmer picture is missing");
  }

  if (onePart) {
    description.parts.push_back(PopupDescription::Text{.text = parts.front(),
                                                       .size = look.onePart->fontSize,
                                                       .offset = {0, textTop + kOnePartLift},
                                                       .wrapWidth = size.width * look.onePart->boxShare,
                                                       .alignment = eng::TextAlignment::Left,
                                                       .anchor = {0.5f, 1.0f},
                                                       .z = 2});
  } else if (!parts.empty()) {
    // Three parts with a gap of 16 spread over 32: centred lines then sit at 6, -10 and -26,
    // evenly around the 10 point drop. A single line has no spread and sits at -10.
    const float spread = look.lineGap * static_cast<float>(parts.size() - 1);
    float y = look.linesCentred ? spread / 2 - kCentredLinesDrop : textTop;
    for (const std::string& part : parts) {
      description.parts.push_back(line(part, look.fontSize, {0, y}));
      y -= look.lineGap;
    }
  }

  description.buttons = PopupDescription::Buttons::Ok;
  // okBelowCentre wins over okAboveBottom when both are set.
  description.buttonsOffset = {0, look.okBelowCentre ? -*look.okBelowCentre : -size.height / 2 + look.okAboveBottom};
  description.buttonsZ = 3;
  description.buttonsTag = look.okTag;
  // OK is the one button, so the answer's value is ignored. onOk must hold a function: pressing OK
  // with an empty one would throw.
  description.answer = [press = std::move(onOk)](bool) { press(); };
  auto popup = PopupBuilder::build(description);
  if (!popup) eng::log("tutorial pictures are missing");
  return popup;
}
