/*
 * Builds the shared body of a popup: a root node holding a one-item menu whose button is the frame
 * picture, with further pictures hung on that root. Call create first, because addPicture adds to
 * the root it made; label only builds a label and leaves placing it to the caller.
 */
#include "zukan/ZukanPopupFrame.h"

#include "engine/base/Log.h"
#include "engine/label/Label.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "shell/GameFont.h"

ZukanPopupFrame ZukanPopupFrame::create(const std::string& framePicture, const eng::Vec2& centre,
                                        std::function<void()> onClose) {
  auto button = eng::MenuItemImage::create(framePicture, framePicture,
                                           [onClose = std::move(onClose)](eng::MenuItemImage*) { onClose(); });
  // The empty frame has a null root, so callers must test root before addPicture, which
  // dereferences it.
  if (!button) {
    eng::log("zukan: popup picture %s is missing", framePicture.c_str());
    return {};
  }
  auto root = eng::Node::create();
  button->setPosition(centre);
  // Z 0 keeps the button below pictures added at addPicture's default z of 1.
  root->addChild(eng::Menu::create({button}), 0);
  return {root, button};
}

std::shared_ptr<eng::Label> ZukanPopupFrame::label(const std::string& text, float fontSize,
                                                   const eng::Color3B& colour) {
  auto label = eng::Label::create(text, kGameFont, fontSize);
  label->setColor(colour);
  return label;
}

bool ZukanPopupFrame::addPicture(const std::string& picture, const eng::Vec2& position, int z) const {
  auto sprite = eng::Sprite::create(picture);
  if (!sprite) {
    eng::log("zukan: picture %s is missing", picture.c_str());
    return false;
  }
  sprite->setPosition(position);
  root->addChild(sprite, z);
  return true;
}
