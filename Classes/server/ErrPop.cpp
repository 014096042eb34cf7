#include "server/ErrPop.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "server/TouchGuard.h"

namespace {

constexpr const char* kFont = "Helvetica";
constexpr float kTitleAbove = 40;
constexpr float kMessageAbove = 0;
constexpr float kButtonBelow = 60;

}  // namespace

bool ErrPop::show(eng::Node& scene, const ErrPopTable& table, int code, bool japanese, std::function<void()> onOk,
                  const ErrPopLook& look) {
  return show(scene, table.texts(code, japanese), std::move(onOk), look);
}

bool ErrPop::show(eng::Node& scene, const ErrPopText& text, std::function<void()> onOk, const ErrPopLook& look) {
  if (isOpen(scene)) return false;
  auto background = eng::Sprite::create("popupB.png");
  auto ok = eng::MenuItemImage::create("popup_button_ok.png", "popup_button_ok_.png",
                                       [onOk = std::move(onOk)](eng::MenuItemImage*) {
                                         if (onOk) onOk();
                                       });
  if (!background || !ok) {
    eng::log("error popup pictures are missing");
    return false;
  }
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  const eng::Vec2 centre(visible.width / 2, visible.height / 2);

  background->setScale(look.backgroundScale);
  auto popup = TouchGuard::around(background, centre);

  auto title = eng::Label::create(text.title, kFont, look.titleSize);
  title->setColor(eng::colors::kBlack);
  title->setPosition(centre.x, centre.y + kTitleAbove);
  popup->addChild(title, 1, kTitleTag);

  auto message = eng::Label::create(text.message, kFont, kMessageSize);
  message->setColor(eng::colors::kRed);
  message->setPosition(centre.x, centre.y + kMessageAbove);
  popup->addChild(message, 1, kMessageTag);

  auto menu = eng::Menu::create({ok});
  menu->setPosition(centre.x, centre.y - kButtonBelow);
  popup->addChild(menu, 2, kMenuTag);

  scene.addChild(popup, kZOrder, kTag);
  return true;
}

bool ErrPop::isOpen(const eng::Node& scene) { return scene.getChildByTag(kTag) != nullptr; }

void ErrPop::close(eng::Node& scene) { scene.removeChildByTag(kTag); }
