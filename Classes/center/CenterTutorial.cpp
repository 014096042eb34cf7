// The center's tutorial steps (1 on arrival, 6 and 7 at the hunting map) and their arrows.
#include "center/CenterLayer.h"
#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "shell/TutorialPopup.h"
#include "store/SettingsKeys.h"

namespace {

// Several parts: 12-point lines 16 apart under the farmer; one part: one wrapped label.
TutorialPopup::Look tutorialLook() {
  TutorialPopup::Look look;
  look.onePart = TutorialPopup::OnePart{14, 0.85f};
  return look;
}

// The arrows move from the main menu down to the piglet page's buttons.
constexpr float kStep1ArrowDrop = 180;
constexpr float kStep6ArrowDrop = 240;

}  // namespace

void CenterLayer::tutorialView(int step) {
  // One step at a time: the layer refuses a second one.
  const auto parts = TutorialPopup::textParts(step, eng::Application::shared().getCurrentLanguage());
  auto popup =
      TutorialPopup::create(parts, tutorialLook(), {160, 240 + shift() / 2}, [this, step] { tutorialCloseBtn(step); });
  if (!popup) return;
  // Touches, every menu and the flags rest while it shows.
  modals().open({.kind = kTutorialKind,
                 .node = popup,
                 .zOrder = 1500,
                 .tag = kTutorialTag,
                 .rests = everyMenu(),
                 .back = eng::ModalLayer::Back::ToScene});
}

void CenterLayer::tutorialCloseBtn(int step) {
  clickSound();
  // The OK button belongs to the popup; keep it until this call returns.
  const auto popup = getChildByTag(kTutorialTag);
  modals().close(kTutorialKind);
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
