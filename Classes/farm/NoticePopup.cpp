/*
 * Builds the frame, ribbon and buttons through PopupBuilder, then writes the text blocks onto the
 * finished popup.
 */
#include "farm/NoticePopup.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "shell/PopupBuilder.h"

namespace {
constexpr float kFirstLineFromTop = 34;
constexpr float kBlockGap = 10;
constexpr float kButtonsFromBottom = 36;
constexpr float kLeftInset = 24;
}  // namespace

std::shared_ptr<eng::Node> NoticePopup::create(const Content& content, std::function<void(bool yes)> answer) {
  PopupDescription description;
  const eng::Size size = PopupBuilder::frameSize(description);
  if (!content.ribbon.empty())
    description.parts.push_back(PopupDescription::Picture{.name = content.ribbon, .offset = {0, size.height / 2}});
  description.buttons = content.question ? PopupDescription::Buttons::YesNo : PopupDescription::Buttons::Close;
  // Offsets count from the frame's centre, so minus half the height is the bottom edge: a frame
  // 300 high puts the buttons at 36 - 150 = -114.
  description.buttonsOffset = {0, kButtonsFromBottom - size.height / 2};
  description.answer = std::move(answer);
  auto popup = PopupBuilder::build(description);
  if (!popup) {
    eng::log("notice popup pictures are missing");
    return nullptr;
  }
  const eng::Vec2 centre = PopupBuilder::visibleCentre();
  float y = centre.y + size.height / 2 - kFirstLineFromTop;
  for (const Block& block : content.blocks) {
    // Left-anchored text starts 24 inside the frame's left edge; with another anchor the centre
    // line is its x.
    const float x = block.style.anchorX == 0 ? centre.x - size.width / 2 + kLeftInset : centre.x;
    // y carries on from block to block, so a long block pushes the later ones down.
    y = PopupText::addLines(*popup, block.lines, {x, y}, block.gap, block.style) - kBlockGap;
  }
  return popup;
}
