// The center's tutorial steps (1 on arrival, 6 and 7 at the hunting map) and their arrows.
#include "center/CenterLayer.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "server/TouchGuard.h"
#include "store/SettingsKeys.h"
#include "store/Util.h"

namespace {

constexpr const char* kFont = "Helvetica";
constexpr float kLineGap = 16;
// The arrows move from the main menu down to the piglet page's buttons.
constexpr float kStep1ArrowDrop = 180;
constexpr float kStep6ArrowDrop = 240;

}  // namespace

void CenterLayer::tutorialView(int step) {
  if (getChildByTag(kTutorialTag)) return;
  auto background = eng::Sprite::create("popupA.png");
  auto farmer = eng::Sprite::create("ojisan_tutorial.png");
  auto ok = eng::MenuItemImage::create("popup_button_ok.png", "popup_button_ok_.png",
                                       [this, step](eng::MenuItemImage*) { tutorialCloseBtn(step); });
  if (!background || !farmer || !ok) {
    eng::log("tutorial pictures are missing");
    return;
  }
  const eng::Vec2 centre(160, 240 + shift() / 2);
  const eng::Size size = background->getContentSize();
  auto popup = TouchGuard::create();
  background->setPosition(centre);
  popup->addChild(background, 0);
  farmer->setPosition(centre.x, centre.y + size.height / 2 - farmer->getContentSize().height / 2 - 10);
  popup->addChild(farmer, 1);

  const auto lines = Util::split(Util::getTutorialText(step, eng::Application::shared().getCurrentLanguage()), '/');
  const float textTop = farmer->getPositionY() - farmer->getContentSize().height / 2 - 12;
  if (lines.size() == 1) {
    auto label = eng::Label::create(lines.front(), kFont, 14, eng::Size(size.width * 0.85f, 0), eng::TextAlignment::Left);
    label->setColor(eng::colors::kBlack);
    label->setAnchorPoint({0.5f, 1.0f});
    label->setPosition(centre.x, textTop + 7);
    popup->addChild(label, 1);
  } else {
    float y = textTop;
    for (const std::string& line : lines) {
      auto label = eng::Label::create(line, kFont, 12);
      label->setColor(eng::colors::kBlack);
      label->setPosition(centre.x, y);
      popup->addChild(label, 1);
      y -= kLineGap;
    }
  }
  auto menu = eng::Menu::create({ok});
  menu->setPosition(centre.x, centre.y - size.height / 2 + 32);
  popup->addChild(menu, 2);
  setMenusEnabled(false);
  addChild(popup, 1500, kTutorialTag);
}

void CenterLayer::tutorialCloseBtn(int step) {
  clickSound();
  // The OK button belongs to the popup; keep it until this call returns.
  const auto popup = getChildByTag(kTutorialTag);
  removeChildByTag(kTutorialTag);
  setMenusEnabled(true);
  if (step == 1) {
    // The step stays 1 until the first purchase moves it on.
    stepArrowView(kStep1ArrowTag, 160, kFirstEntryY + kArrowAboveMenu + shift());
    return;
  }
  tutorialStep_ = step + 1;
  Settings::set(SettingsKeys::tutorial_step, tutorialStep_);
  eng::SettingsStore::shared().flush();
  if (step == 6) tutorialView(7);
  if (step == 7) {
    // Over the forest's flag: the first challenge hunt shows the next step.
    const eng::Vec2 flag = mapFlagPosition(1);
    stepArrowView(kMapArrowTag, flag.x, flag.y + shift() / 2 + kArrowAboveMenu);
  }
}

void CenterLayer::stepArrowView(int tag, float x, float y) {
  removeChildByTag(tag);
  auto arrow = eng::Sprite::create("arrowtutorial.png");
  if (!arrow) {
    eng::log("tutorial arrow picture is missing");
    return;
  }
  arrow->setPosition(x, y);
  arrow->runAction(eng::RepeatForever::create(eng::Blink::create(1.0f, 1)));
  addChild(arrow, 1400, tag);
}

void CenterLayer::moveTutorialArrows(bool toPigletPage) {
  if (!toPigletPage) {
    removeTutorialArrows();
    return;
  }
  const struct {
    int tag;
    float drop;
  } arrows[] = {{kStep1ArrowTag, kStep1ArrowDrop}, {kStep6ArrowTag, kStep6ArrowDrop}};
  for (const auto& arrow : arrows) {
    if (auto node = getChildByTag(arrow.tag)) node->setPositionY(node->getPositionY() - arrow.drop);
  }
}

void CenterLayer::removeTutorialArrows() {
  for (const int tag : {kStep1ArrowTag, kStep6ArrowTag}) removeChildByTag(tag);
}
