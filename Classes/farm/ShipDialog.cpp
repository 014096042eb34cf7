#include "farm/ShipDialog.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "farm/PictureName.h"
#include "farm/YesNoMenu.h"
#include "shell/GameFont.h"

namespace {
constexpr float kTwoLineSize = 14;
constexpr float kOneLineSize = 20;
constexpr float kEnglishScale = 1.1f;
}  // namespace

ShipDialog::Text ShipDialog::text(const std::string& breedName, bool japanese) {
  const char* question = japanese ? "出荷しますか？" : "Selling it？";
  const size_t slash = breedName.find('/');
  if (slash == std::string::npos) return {breedName + "\n" + question, kOneLineSize};
  const size_t end = breedName.find('/', slash + 1);
  const std::string second =
      breedName.substr(slash + 1, end == std::string::npos ? std::string::npos : end - slash - 1);
  return {breedName.substr(0, slash) + "\n" + second + "\n" + question, kTwoLineSize};
}

bool ShipDialog::show(eng::Node& scene, int look, const std::string& breedName, bool japanese,
                      std::function<void(bool yes)> answer) {
  auto background = eng::Sprite::create("popupA.png");
  auto buttons = YesNoMenu::create(std::move(answer));
  if (!background || !buttons) {
    eng::log("shipping dialog pictures are missing");
    return false;
  }
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  const eng::Vec2 centre(visible.width / 2, visible.height / 2);
  const float scale = japanese ? 1.0f : kEnglishScale;
  const float height = background->getContentSize().height * scale;

  auto dialog = eng::Node::create();
  background->setScale(scale);
  background->setPosition(centre);
  dialog->addChild(background, 0);
  if (auto pig = eng::Sprite::create(PictureName::numbered("pig%03d_1.png", look))) {
    pig->setPosition(centre + eng::Vec2(0, height * 0.25f));
    dialog->addChild(pig, 1, kPigTag);
  }
  const Text shown = text(breedName, japanese);
  auto label = eng::Label::create(shown.text, kGameFont, shown.fontSize);
  label->setColor(eng::colors::kBlack);
  label->setPosition(centre - eng::Vec2(0, height * 0.05f));
  dialog->addChild(label, 1, kTextTag);
  buttons->setPosition(centre - eng::Vec2(0, height * 0.32f));
  dialog->addChild(buttons, 1);
  scene.addChild(dialog, kZOrder, kTag);
  return true;
}

void ShipDialog::remove(eng::Node& scene) { scene.removeChildByTag(kTag); }
