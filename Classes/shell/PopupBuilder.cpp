#include "shell/PopupBuilder.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/GameFont.h"

namespace {

std::shared_ptr<eng::MenuItemImage> button(const char* name, const std::function<void(bool)>& answer, bool yes) {
  const std::string normal = std::string("popup_button_") + name + ".png";
  const std::string pressed = std::string("popup_button_") + name + "_.png";
  return eng::MenuItemImage::create(normal, pressed, [answer, yes](eng::MenuItemImage*) {
    if (answer) answer(yes);
  });
}

std::shared_ptr<eng::Menu> buttons(const PopupDescription& description) {
  std::vector<std::shared_ptr<eng::MenuItemImage>> items;
  switch (description.buttons) {
    case PopupDescription::Buttons::None: return nullptr;
    case PopupDescription::Buttons::Ok: items = {button("ok", description.answer, false)}; break;
    case PopupDescription::Buttons::Close: items = {button("close", description.answer, false)}; break;
    case PopupDescription::Buttons::YesNo:
      items = {button("yes", description.answer, true), button("no", description.answer, false)};
      break;
  }
  for (const auto& item : items) {
    if (!item) return nullptr;
  }
  auto menu = eng::Menu::create(items);
  if (items.size() > 1) menu->alignItemsHorizontallyWithPadding(description.buttonPadding);
  return menu;
}

std::shared_ptr<eng::Label> text(const PopupDescription::Text& part, const eng::Vec2& centre) {
  auto label = eng::Label::create(part.text, kGameFont, part.size, eng::Size(part.wrapWidth, 0), part.alignment);
  if (part.wrapWidth > 0 && part.fitHeight > 0) {
    for (float size = part.size - 1;
         label->getContentSize().height > part.fitHeight && size >= PopupDescription::kSmallestFit; --size)
      label->setFontSize(size);
  }
  label->setColor(part.color);
  label->setAnchorPoint(part.anchor);
  label->setPosition(centre + part.offset);
  return label;
}

}  // namespace

eng::Vec2 PopupBuilder::visibleCentre() {
  const eng::Size visible = eng::Director::shared().getVisibleSize();
  return {visible.width / 2, visible.height / 2};
}

eng::Size PopupBuilder::frameSize(const PopupDescription& description) {
  auto frame = eng::Sprite::create(description.frame);
  if (!frame) return {};
  const eng::Size size = frame->getContentSize();
  return {size.width * description.frameScale, size.height * description.frameScale};
}

std::shared_ptr<eng::Node> PopupBuilder::build(const PopupDescription& description) {
  auto frame = eng::Sprite::create(description.frame);
  auto menu = buttons(description);
  if (!frame || (description.buttons != PopupDescription::Buttons::None && !menu)) {
    eng::log("popup pictures are missing (%s)", description.frame.c_str());
    return nullptr;
  }
  const eng::Vec2 centre = description.centre ? *description.centre : visibleCentre();
  auto popup = eng::Node::create();
  frame->setScale(description.frameScale);
  frame->setPosition(centre);
  popup->addChild(frame, 0);
  for (const auto& part : description.parts) {
    if (const auto* words = std::get_if<PopupDescription::Text>(&part)) {
      popup->addChild(text(*words, centre), words->z, words->tag);
      continue;
    }
    const auto& picture = std::get<PopupDescription::Picture>(part);
    auto sprite = eng::Sprite::create(picture.name);
    if (!sprite) {
      eng::log("popup picture %s is missing", picture.name.c_str());
      return nullptr;
    }
    if (picture.scale != 1) sprite->setScale(picture.scale);
    sprite->setPosition(centre + picture.offset);
    popup->addChild(sprite, picture.z, picture.tag);
  }
  if (menu) {
    menu->setPosition(centre + description.buttonsOffset);
    popup->addChild(menu, description.buttonsZ, description.buttonsTag);
  }
  return popup;
}
