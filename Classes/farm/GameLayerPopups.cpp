// The farm's error popup, the exit question's extras, the points label and the
// bars that popups and meals switch off.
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
  return {[this] {
            enableFoodButtons(false);
            state_.popupGuard = true;
          },
          [this] {
            foodButtonsBack();
            state_.dialogOpen = false;
            state_.popupGuard = false;
          }};
}

void GameLayer::onKeyBackClicked() {
  // A popup already up (a bonus, a tutorial step, an error, a dialog, a food to buy)
  // answers first: the question would open beneath it.
  if (state_.popupGuard || state_.dialogOpen || getChildByTag(kFoodPopupTag)) return;
  MainScene::onKeyBackClicked();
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
