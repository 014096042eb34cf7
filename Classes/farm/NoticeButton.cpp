/*
 * Puts the notice button, its "new" mark and the event button on the farm scene and takes them off
 * again. No state is kept here: the tags are the only link between showing, marking as read and
 * removing. The mark is a child of the scene, not of the button, so it has to be removed by its
 * own tag.
 */
#include "farm/NoticeButton.h"

#include "engine/action/CompositeActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace {
constexpr int kButtonTag = 1;
constexpr float kRockSeconds = 0.3f;
constexpr float kRockDegrees = 1;
constexpr float kBlinkSeconds = 1;
constexpr float kMarkRightOf = 46;
constexpr float kMarkAbove = 12;
// Above the front fence, midway: clear of the field sign at the right and of the
// air conditioner at the left.
constexpr float kEventX = 160, kEventTallY = 150, kEventShortY = 128;

std::shared_ptr<eng::Menu> oneButton(const std::string& picture, std::function<void()> onPress) {
  // One picture serves for both the normal and the pressed state.
  auto item =
      eng::MenuItemImage::create(picture, picture, [onPress = std::move(onPress)](eng::MenuItemImage*) { onPress(); });
  if (!item) {
    eng::log("notice button picture %s is missing", picture.c_str());
    return nullptr;
  }
  auto menu = eng::Menu::create();
  // The tag lets the rocking be started and stopped on the button itself, not on the menu around
  // it.
  menu->addItem(item, 0, kButtonTag);
  return menu;
}
}  // namespace

void NoticeButton::show(eng::Node& scene, bool unread, std::function<void()> onPress) {
  auto menu = oneButton("osirase.png", std::move(onPress));
  if (!menu) return;
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  const eng::Vec2 at(visible.width / 2 - kLeftOfCentre, visible.height - kBelowTop);
  menu->setPosition(at);
  scene.addChild(menu, kZOrder, kTag);
  // A notice already read gets a still button without a mark.
  if (!unread) return;
  menu->getChildByTag(kButtonTag)
      ->runAction(eng::RepeatForever::create(eng::Sequence::create(
          {eng::RotateTo::create(kRockSeconds, kRockDegrees), eng::RotateTo::create(kRockSeconds, -kRockDegrees)})));
  auto mark = eng::Sprite::create("osirase_new.png");
  // Without the mark's picture the button stays and still rocks.
  if (!mark) return;
  mark->setPosition(at.x + kMarkRightOf, at.y + kMarkAbove);
  mark->runAction(eng::RepeatForever::create(eng::Blink::create(kBlinkSeconds, 1)));
  scene.addChild(mark, kZOrder + 1, kNewMarkTag);
}

void NoticeButton::markRead(eng::Node& scene) {
  scene.removeChildByTag(kNewMarkTag);
  const auto menu = scene.getChildByTag(kTag);
  // There may be no notice button on the farm, and then nothing is left to stop.
  if (!menu) return;
  if (auto button = menu->getChildByTag(kButtonTag)) {
    button->stopAllActions();
    // Stopping mid-swing would leave the button tilted by up to one degree, so it is set upright.
    button->setRotation(0);
  }
}

void NoticeButton::showEvent(eng::Node& scene, const std::string& picture, bool tall, std::function<void()> onPress) {
  auto menu = oneButton(picture, std::move(onPress));
  if (!menu) return;
  menu->setPosition(kEventX, tall ? kEventTallY : kEventShortY);
  scene.addChild(menu, kZOrder, kEventTag);
}

void NoticeButton::removeAll(eng::Node& scene) {
  for (const int tag : {kTag, kNewMarkTag, kEventTag}) scene.removeChildByTag(tag);
}
