/*
 * Composes the shipping question from the breed name and the pig's look, and hands it to
 * PopupBuilder with a yes and no pair. Vertical places are shares of the frame's height, so they
 * follow the frame's scale.
 */
#include "farm/ShipDialog.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "farm/PictureName.h"
#include "shell/PopupBuilder.h"

namespace {
constexpr float kTwoLineSize = 14;
constexpr float kOneLineSize = 20;
constexpr float kEnglishScale = 1.1f;
}  // namespace

ShipDialog::Text ShipDialog::text(const std::string& breedName, bool japanese) {
  const char* question = japanese ? "出荷しますか？" : "Selling it？";
  const size_t slash = breedName.find('/');
  if (slash == std::string::npos) return {breedName + "\n" + question, kOneLineSize};
  // "A/B" gives the lines A and B, then the question. A second slash ends the second line, so only
  // B is taken from "A/B/C".
  const size_t end = breedName.find('/', slash + 1);
  const std::string second =
      breedName.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
  return {breedName.substr(0, slash) + "\n" + second + "\n" + question, kTwoLineSize};
}

std::shared_ptr<eng::Node> ShipDialog::create(int look, const std::string& breedName, bool japanese,
                                              std::function<void(bool yes)> answer) {
  PopupDescription description;
  // Set before the measuring below, which reads the description.
  description.frameScale = japanese ? 1.0f : kEnglishScale;
  const float height = PopupBuilder::frameSize(description).height;
  const std::string pig = PictureName::numbered("pig%03d_1.png", look);
  // Tried first so that a look without a picture costs only the picture, not the dialog. At a
  // height of 200 the pig sits 50 above the centre, the text 10 below and the buttons 64 below.
  if (eng::Sprite::create(pig))
    description.parts.push_back(PopupDescription::Picture{.name = pig, .offset = {0, height * 0.25f}, .tag = kPigTag});
  const Text shown = text(breedName, japanese);
  description.parts.push_back(PopupDescription::Text{
      .text = shown.text, .size = shown.fontSize, .offset = {0, -height * 0.05f}, .tag = kTextTag});
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = {0, -height * 0.32f};
  description.buttonsZ = 1;
  description.answer = std::move(answer);
  auto dialog = PopupBuilder::build(description);
  if (!dialog) eng::log("shipping dialog pictures are missing");
  return dialog;
}
