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

std::shared_ptr<eng::Menu> buttons(const PopupSpec& spec) {
  std::vector<std::shared_ptr<eng::MenuItemImage>> items;
  switch (spec.buttons) {
    case PopupSpec::Buttons::None: return nullptr;
    case PopupSpec::Buttons::Ok: items = {button("ok", spec.answer, false)}; break;
    case PopupSpec::Buttons::Close: items = {button("close", spec.answer, false)}; break;
    case PopupSpec::Buttons::YesNo: items = {button("yes", spec.answer, true), button("no", spec.answer, false)}; break;
  }
  for (const auto& item : items) {
    if (!item) return nullptr;
  }
  auto menu = eng::Menu::create(items);
  if (items.size() > 1) menu->alignItemsHorizontallyWithPadding(spec.buttonPadding);
  return menu;
}

std::shared_ptr<eng::Label> text(const PopupSpec::Text& part, const eng::Vec2& centre) {
  auto label = eng::Label::create(part.text, kGameFont, part.size, eng::Size(part.wrapWidth, 0), part.alignment);
  if (part.wrapWidth > 0 && part.fitHeight > 0) {
    for (float size = part.size - 1;
         label->getContentSize().height > part.fitHeight && size >= PopupSpec::kSmallestFit; --size)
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

eng::Size PopupBuilder::frameSize(const PopupSpec& spec) {
  auto frame = eng::Sprite::create(spec.frame);
  if (!frame) return {};
  const eng::Size size = frame->getContentSize();
  return {size.width * spec.frameScale, size.height * spec.frameScale};
}

std::shared_ptr<eng::Node> PopupBuilder::build(const PopupSpec& spec) {
  auto frame = eng::Sprite::create(spec.frame);
  auto menu = buttons(spec);
  if (!frame || (spec.buttons != PopupSpec::Buttons::None && !menu)) {
    eng::log("popup pictures are missing (%s)", spec.frame.c_str());
    return nullptr;
  }
  const eng::Vec2 centre = spec.centre ? *spec.centre : visibleCentre();
  auto popup = eng::Node::create();
  frame->setScale(spec.frameScale);
  frame->setPosition(centre);
  popup->addChild(frame, 0);
  for (const auto& part : spec.parts) {
    if (const auto* words = std::get_if<PopupSpec::Text>(&part)) {
      popup->addChild(text(*words, centre), words->z, words->tag);
      continue;
    }
    const auto& picture = std::get<PopupSpec::Picture>(part);
    auto sprite = eng::Sprite::create(picture.name);
    if (!sprite) {
      eng::log("popup picture %s is missing", picture.name.c_str());
      return nullptr;
    }
    sprite->setPosition(centre + picture.offset);
    popup->addChild(sprite, picture.z, picture.tag);
  }
  if (menu) {
    menu->setPosition(centre + spec.buttonsOffset);
    popup->addChild(menu, spec.buttonsZ, spec.buttonsTag);
  }
  return popup;
}
