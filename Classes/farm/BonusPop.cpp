#include "farm/BonusPop.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace {
constexpr int kButtonTag = 1;

bool addPart(eng::Node& button, const BonusPop::Part& part) {
  const eng::Vec2 at(button.getContentSize().width / 2, button.getContentSize().height - part.fromTop);
  if (part.picture.empty()) {
    PopupText::add(button, part.text, at, part.style);
    return true;
  }
  auto picture = eng::Sprite::create(part.picture);
  if (!picture) {
    eng::log("bonus picture %s is missing", part.picture.c_str());
    return false;
  }
  picture->setPosition(at);
  button.addChild(picture);
  return true;
}
}  // namespace

std::shared_ptr<eng::Node> BonusPop::create(const std::vector<Part>& parts, std::function<void()> onClose) {
  auto button = eng::MenuItemImage::create("popupA.png", "popupA.png",
                                           [onClose = std::move(onClose)](eng::MenuItemImage*) { onClose(); });
  if (!button) {
    eng::log("bonus popup picture popupA.png is missing");
    return nullptr;
  }
  for (const Part& part : parts)
    if (!addPart(*button, part)) return nullptr;
  auto menu = eng::Menu::create();
  menu->addItem(button, 0, kButtonTag);
  menu->setPosition(PopupText::centre());
  return menu;
}
