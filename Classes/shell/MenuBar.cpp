/*
 * Builds the menu bar from one constant table and carries out its presses. Each button's callback
 * holds its own copies of the current scene, the target, the sound flag and the leave hook, so a
 * press needs no bar object. press then plays the click, runs the hook and replaces the scene, in
 * that order.
 */
#include "shell/MenuBar.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace {

struct BarButton {
  SceneKind target;
  int tag;
  int pictureNumber;  // "menu_%d_1.png" normal, "menu_%d_2.png" selected
};

constexpr std::array<BarButton, 4> kButtons{{
    {SceneKind::Center, MenuBar::kCenterTag, 1},
    {SceneKind::Farm, MenuBar::kFarmTag, 2},
    {SceneKind::Zukan, MenuBar::kZukanTag, 3},
    {SceneKind::Option, MenuBar::kOptionTag, 4},
}};

std::string picture(int number, int look) {
  return "menu_" + std::to_string(number) + "_" + std::to_string(look) + ".png";
}

}  // namespace

std::shared_ptr<eng::Menu> MenuBar::create(SceneKind current, bool soundOn, std::function<void()> beforeLeave) {
  auto menu = eng::Menu::create();
  float height = 0;
  for (const BarButton& button : kButtons) {
    const bool selected = button.target == current;
    const SceneKind target = button.target;
    // The current scene's button swaps its two pictures: on the farm, its own button rests as
    // menu_2_2.png and shows menu_2_1.png while pressed.
    auto item = eng::MenuItemImage::create(
        picture(button.pictureNumber, selected ? 2 : 1), picture(button.pictureNumber, selected ? 1 : 2),
        [current, target, soundOn, beforeLeave](eng::MenuItemImage*) { press(current, target, soundOn, beforeLeave); });
    if (!item) {
      eng::log("menu bar picture %s is missing", picture(button.pictureNumber, 1).c_str());
      return nullptr;
    }
    height = std::max(height, item->getContentSize().height);
    menu->addItem(item, 0, button.tag);
  }
  menu->alignItemsHorizontallyWithPadding(0);
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  // Half the tallest button below the visible top: 480 high with 40 tall buttons gives y 460.
  menu->setPosition(visible.width / 2, visible.height - height / 2);
  return menu;
}

void MenuBar::press(SceneKind current, SceneKind target, bool soundOn, const std::function<void()>& beforeLeave) {
  // Returns before the click and the hook, so this press neither sounds nor runs beforeLeave.
  if (current == SceneKind::Farm && target == SceneKind::Farm) return;
  if (soundOn) eng::Audio::shared().playEffect("click2.mp3");
  if (beforeLeave) beforeLeave();
  SceneFlow::replaceWith(target);
}
