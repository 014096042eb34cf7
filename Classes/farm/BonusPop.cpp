/*
 * Builds a popup without buttons from a list of pictures and texts. create measures the frame,
 * turns each part's distance from the top into an offset, and hands the finished description to
 * PopupBuilder.
 */
#include "farm/BonusPop.h"

#include "shell/PopupBuilder.h"

namespace {
constexpr int kButtonTag = 1;

PopupDescription::Part part(const BonusPop::Part& part, float top) {
  // Offsets count from the frame's middle: with a height of 200, top is 100 and a part 30 below
  // the edge sits at 70.
  const eng::Vec2 at(0, top - part.fromTop);
  // A part with a picture name is shown as a picture only; its text is ignored.
  if (!part.picture.empty()) return PopupDescription::Picture{.name = part.picture, .offset = at, .z = 0};
  const PopupText::Style& style = part.style;
  return PopupDescription::Text{.text = part.text,
                                .size = style.size,
                                .color = style.color,
                                .offset = at,
                                .alignment = style.anchorX == 0 ? eng::TextAlignment::Left : eng::TextAlignment::Center,
                                .anchor = {style.anchorX, 0.5f},
                                .z = 0};
}
}  // namespace

std::shared_ptr<eng::Node> BonusPop::create(const std::vector<Part>& parts, std::function<void()> onClose) {
  PopupDescription description;
  description.frameTag = kButtonTag;
  description.buttons = PopupDescription::Buttons::None;
  description.onPress = std::move(onClose);
  // The size is asked for this description, so the frame tag and buttons are set beforehand.
  const float top = PopupBuilder::frameSize(description).height / 2;
  for (const Part& each : parts) description.parts.push_back(part(each, top));
  return PopupBuilder::build(description);
}
