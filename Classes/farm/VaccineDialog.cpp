/*
 * Builds the vaccinating question and shows the mark that follows a yes. The two share no state:
 * the answer goes to the caller's function, and the mark is found again by its tag on the scene it
 * was added to.
 */
#include "farm/VaccineDialog.h"

#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "shell/PopupBuilder.h"

namespace {
constexpr float kQuestionSize = 20;
}  // namespace

const char* VaccineDialog::question(bool japanese) {
  return japanese ? "ワクチンを\n接種しますか？" : "Do you wish\nto vaccinate it?";
}

std::shared_ptr<eng::Node> VaccineDialog::create(bool japanese, std::function<void(bool yes)> answer) {
  PopupDescription description;
  description.frame = "popupB.png";
  const eng::Size size = PopupBuilder::frameSize(description);
  const eng::Vec2 upper(0, size.height * 0.12f);
  // Places are fractions of the frame, so they follow its picture. For a frame of 200 by 100 the
  // syringe picture gets the offset (-60, 12), the text (20, 12) and the buttons (0, -28).
  description.parts = {
      PopupDescription::Picture{.name = "itemicon03.png", .offset = upper + eng::Vec2(-size.width * 0.3f, 0)},
      PopupDescription::Text{
          .text = question(japanese), .size = kQuestionSize, .offset = upper + eng::Vec2(size.width * 0.1f, 0)}};
  description.buttons = PopupDescription::Buttons::YesNo;
  description.buttonsOffset = {0, -size.height * 0.28f};
  description.buttonsZ = 1;
  description.answer = std::move(answer);
  auto dialog = PopupBuilder::build(description);
  if (!dialog) eng::log("vaccinating dialog pictures are missing");
  return dialog;
}

void VaccineDialog::showMark(eng::Node& scene, eng::Vec2 at) {
  auto mark = eng::Sprite::create("vaccine.png");
  if (!mark) {
    eng::log("vaccine mark picture is missing");
    return;
  }
  mark->setPosition(at);
  mark->setScale(kMarkStartScale);
  mark->runAction(eng::ScaleTo::create(kMarkSeconds, 1));
  // Clears a mark left from an earlier vaccination, so the scene holds one at most under this tag.
  scene.removeChildByTag(kMarkTag);
  scene.addChild(mark, kMarkZOrder, kMarkTag);
}

void VaccineDialog::removeMark(eng::Node& scene) { scene.removeChildByTag(kMarkTag); }
