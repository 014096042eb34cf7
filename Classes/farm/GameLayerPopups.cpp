// The farm's error popup, the exit question's extras, the points label and the
// bars that popups and meals switch off.
#include <memory>
#include <string>

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "farm/FarmErrTable.h"
#include "farm/GameLayer.h"
#include "server/ErrPop.h"
#include "shell/GameFont.h"
#include "shell/MenuBar.h"

namespace {
constexpr float kPointsBarX = 250;
constexpr float kPointsBarBelowTop = 62;
constexpr float kPointsTextInset = 12;
constexpr float kPointsFontSize = 18;
}  // namespace

void GameLayer::ErrPop(int code) {
  if (state_.popupGuard) return;
  if (!::ErrPop::show(*this, FarmErrTable::table(), code, japanese(), [this] { closeBtn(); }, ErrPopLook::farm()))
    return;
  enableFoodButtons(false);
  state_.popupGuard = true;
}

void GameLayer::closeBtn() {
  setTouchEnabled(true);
  foodButtonsBack();
  enableMenuBar(true);
  state_.dialogOpen = false;
  state_.popupGuard = false;
  // Last: removing the popup releases the OK button whose press is running.
  ::ErrPop::close(*this);
}

// The question holds the popup guard while it is up, so no popup opens over it.
ExitConfirmPop::Hooks GameLayer::exitPopHooks() {
  // The question may open over another popup or dialog; "no" hands back what it found.
  struct Before {
    bool popupGuard = false;
    bool foodButtons = false;
  };
  auto before = std::make_shared<Before>();
  return {[this, before] {
            const auto row = getChildByTag<eng::Menu>(kFoodButtonsTag);
            *before = {state_.popupGuard, row && row->isEnabled()};
            enableFoodButtons(false);
            state_.popupGuard = true;
          },
          [this, before] {
            state_.popupGuard = before->popupGuard;
            if (before->foodButtons) foodButtonsBack();
          }};
}

void GameLayer::foodButtonsBack() { enableFoodButtons(getChildByTag(kFoodGuideTag) == nullptr); }

void GameLayer::enableMenuBar(bool enabled) {
  // A meal keeps the bar off until it ends.
  if (auto bar = getChildByTag<eng::Menu>(MenuBar::kTag)) bar->setEnabled(enabled && !state_.eating);
}

void GameLayer::showPointsLabel() {
  auto bar = eng::Sprite::create("ptbar.png");
  if (!bar) return;
  const float top = eng::Director::shared().getVisibleSize().height;
  bar->setPosition(kPointsBarX, top - kPointsBarBelowTop);
  addChild(bar, kFoodButtonsZ, kPointsBarTag);
  auto label = eng::Label::create(std::to_string(points_), kGameFont, kPointsFontSize);
  label->setColor(eng::colors::kBlack);
  label->setAnchorPoint({1, 0.5f});
  label->setPosition(bar->getBoundingBox().maxX() - kPointsTextInset, bar->getPositionY());
  addChild(label, kFoodButtonsZ + 1, kPointsLabelTag);
}

void GameLayer::setPoints(int points) {
  points_ = points;
  if (auto label = getChildByTag<eng::Label>(kPointsLabelTag)) label->setString(std::to_string(points));
}
