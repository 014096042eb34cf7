#include "farm/VaccineDialog.h"

#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "farm/YesNoMenu.h"
#include "shell/GameFont.h"

namespace {
constexpr float kQuestionSize = 20;
}  // namespace

const char* VaccineDialog::question(bool japanese) {
  return japanese ? "ワクチンを\n接種しますか？" : "Do you wish\nto vaccinate it?";
}

bool VaccineDialog::show(eng::Node& scene, bool japanese, std::function<void(bool yes)> answer) {
  auto background = eng::Sprite::create("popupB.png");
  auto vaccine = eng::Sprite::create("itemicon03.png");
  auto buttons = YesNoMenu::create(std::move(answer));
  if (!background || !vaccine || !buttons) {
    eng::log("vaccinating dialog pictures are missing");
    return false;
  }
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  const eng::Vec2 centre(visible.width / 2, visible.height / 2);
  const eng::Size size = background->getContentSize();

  auto dialog = eng::Node::create();
  background->setPosition(centre);
  dialog->addChild(background, 0);
  vaccine->setPosition(centre + eng::Vec2(-size.width * 0.3f, size.height * 0.12f));
  dialog->addChild(vaccine, 1);
  auto label = eng::Label::create(question(japanese), kGameFont, kQuestionSize);
  label->setColor(eng::colors::kBlack);
  label->setPosition(centre + eng::Vec2(size.width * 0.1f, size.height * 0.12f));
  dialog->addChild(label, 1);
  buttons->setPosition(centre - eng::Vec2(0, size.height * 0.28f));
  dialog->addChild(buttons, 1);
  scene.addChild(dialog, kZOrder, kTag);
  return true;
}

void VaccineDialog::remove(eng::Node& scene) { scene.removeChildByTag(kTag); }

void VaccineDialog::showMark(eng::Node& scene, eng::Vec2 at) {
  auto mark = eng::Sprite::create("vaccine.png");
  if (!mark) {
    eng::log("vaccine mark picture is missing");
    return;
  }
  mark->setPosition(at);
  mark->setScale(kMarkStartScale);
  mark->runAction(eng::ScaleTo::create(kMarkSeconds, 1));
  scene.removeChildByTag(kMarkTag);
  scene.addChild(mark, kMarkZOrder, kMarkTag);
}

void VaccineDialog::removeMark(eng::Node& scene) { scene.removeChildByTag(kMarkTag); }
