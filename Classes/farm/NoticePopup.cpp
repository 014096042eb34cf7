#include "farm/NoticePopup.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "farm/YesNoMenu.h"
#include "server/TouchGuard.h"

namespace {
constexpr float kFirstLineFromTop = 34;
constexpr float kBlockGap = 10;
constexpr float kButtonsFromBottom = 36;
constexpr float kLeftInset = 24;

std::shared_ptr<eng::Menu> buttons(bool question, const std::function<void(bool)>& answer) {
  if (question) return YesNoMenu::create(answer);
  auto close = eng::MenuItemImage::create("popup_button_close.png", "popup_button_close_.png",
                                          [answer](eng::MenuItemImage*) { answer(false); });
  if (!close) return nullptr;
  return eng::Menu::create({close});
}
}  // namespace

bool NoticePopup::show(eng::Node& scene, const Content& content, std::function<void(bool yes)> answer) {
  auto frame = eng::Sprite::create("popupA.png");
  auto menu = buttons(content.question, answer);
  auto ribbon = content.ribbon.empty() ? nullptr : eng::Sprite::create(content.ribbon);
  if (!frame || !menu || (!content.ribbon.empty() && !ribbon)) {
    eng::log("notice popup pictures are missing");
    return false;
  }
  const eng::Vec2 centre = PopupText::centre();
  auto popup = TouchGuard::around(frame, centre);
  const eng::Rect box = frame->getBoundingBox();
  if (ribbon) {
    ribbon->setPosition(centre.x, box.maxY());
    popup->addChild(ribbon, 1);
  }
  float y = box.maxY() - kFirstLineFromTop;
  for (const Block& block : content.blocks) {
    const float x = block.style.anchorX == 0 ? box.minX() + kLeftInset : centre.x;
    y = PopupText::addLines(*popup, block.lines, {x, y}, block.gap, block.style) - kBlockGap;
  }
  menu->setPosition(centre.x, box.minY() + kButtonsFromBottom);
  popup->addChild(menu, 2);
  scene.addChild(popup, kZOrder, kTag);
  return true;
}

bool NoticePopup::isOpen(const eng::Node& scene) { return scene.getChildByTag(kTag) != nullptr; }

void NoticePopup::remove(eng::Node& scene) { scene.removeChildByTag(kTag); }
