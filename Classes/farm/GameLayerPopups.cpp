// The farm's error popup, how its popups open, the exit question's extras, the
// points label.
#include <memory>
#include <string>

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "farm/FarmErrTable.h"
#include "farm/GameLayer.h"
#include "server/ErrPop.h"
#include "shell/GameFont.h"

namespace {
constexpr float kPointsBarX = 250;
constexpr float kPointsBarBelowTop = 62;
constexpr float kPointsTextInset = 12;
constexpr float kPointsFontSize = 18;
}  // namespace

// The member has the same name as the class it calls, so the leading :: is needed to reach the
// class. The touch is forgotten only when show reports success.
void GameLayer::ErrPop(int code) {
  if (::ErrPop::show(
          *this, FarmErrTable::table(), code, japanese(), [this] { closeBtn(); }, ErrPopLook::farm()))
    forgetTouch();
}

void GameLayer::closeBtn() { ::ErrPop::close(*this); }

// On false the touch state is left alone, and callers such as setStatusPop stop before recording
// anything about the popup. The popup pointer is moved from either way.
bool GameLayer::openPopup(const char* kind, std::shared_ptr<eng::Node> popup, int zOrder, int tag) {
  if (!modals().open({.kind = kind,
                      .node = std::move(popup),
                      .zOrder = zOrder,
                      .tag = tag,
                      .back = eng::ModalLayer::Back::ToScene}))
    return false;
  forgetTouch();
  return true;
}

ExitConfirmPop::Hooks GameLayer::exitPopHooks() {
  return {[this] { forgetTouch(); }, {}};
}

// Without the bar picture no label is made either, as the label takes its position from the bar.
void GameLayer::showPointsLabel() {
  auto bar = eng::Sprite::create("ptbar.png");
  if (!bar) return;
  const float top = eng::Director::shared().getVisibleSize().height;
  bar->setPosition(kPointsBarX, top - kPointsBarBelowTop);
  addChild(bar, kFoodButtonsZ, kPointsBarTag);
  auto label = eng::Label::create(std::to_string(points_), kGameFont, kPointsFontSize);
  label->setColor(eng::colors::kBlack);
  // Anchored at its right edge, so a longer number grows to the left and stays inside the bar.
  label->setAnchorPoint({1, 0.5f});
  label->setPosition(bar->getBoundingBox().maxX() - kPointsTextInset, bar->getPositionY());
  addChild(label, kFoodButtonsZ + 1, kPointsLabelTag);
}

// The value is kept even while no label exists; showPointsLabel picks it up when it builds one.
void GameLayer::setPoints(int points) {
  points_ = points;
  if (auto label = getChildByTag<eng::Label>(kPointsLabelTag)) label->setString(std::to_string(points));
}
