/*
 * Builds a button from up to three child sprites, of which one is visible at a time. The enabled
 * and selected flags decide which, and the methods that change them call updateImages() to apply
 * the choice. A Menu drives the button through selected(), unselected() and activate().
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/sprite/Sprite.h"

namespace eng {
namespace {

// The picture as a child at the item's origin, or nullptr when the name is empty or missing.
std::shared_ptr<Sprite> makeImage(Node& item, const std::string& name) {
  if (name.empty()) return nullptr;
  auto sprite = Sprite::create(name);
  if (!sprite) return nullptr;
  sprite->setAnchorPoint({0, 0});
  sprite->setPosition(0, 0);
  item.addChild(sprite);
  return sprite;
}

}  // namespace

MenuItemImage::MenuItemImage() { setAnchorPoint({0.5f, 0.5f}); }

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                                     Callback callback) {
  return create(normalImage, selectedImage, "", std::move(callback));
}

std::shared_ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                                     const std::string& disabledImage, Callback callback) {
  auto item = std::make_shared<MenuItemImage>();
  if (!item->init(normalImage, selectedImage, disabledImage, std::move(callback))) return nullptr;
  return item;
}

bool MenuItemImage::init(const std::string& normalImage, const std::string& selectedImage,
                         const std::string& disabledImage, Callback callback) {
  normal_ = makeImage(*this, normalImage);
  // Only the normal picture is required, because it gives the button its size and stands in for
  // the others.
  if (!normal_) return false;
  normalName_ = normalImage;
  selectedImage_ = makeImage(*this, selectedImage);
  selectedName_ = selectedImage_ ? selectedImage : normalImage;
  disabled_ = makeImage(*this, disabledImage);
  disabledName_ = disabled_ ? disabledImage : normalImage;
  callback_ = std::move(callback);
  setContentSize(normal_->getContentSize());
  // Hides the pictures that do not apply to the current state.
  updateImages();
  return true;
}

void MenuItemImage::setEnabled(bool enabled) {
  enabled_ = enabled;
  // Clears the press, so enabling the button again shows the normal picture.
  if (!enabled) selected_ = false;
  updateImages();
}

void MenuItemImage::selected() {
  selected_ = true;
  updateImages();
}

void MenuItemImage::unselected() {
  selected_ = false;
  updateImages();
}

void MenuItemImage::activate() {
  if (!enabled_ || !callback_) return;
  // The callback may remove this item from its menu, and this reference keeps it alive until the
  // call returns.
  const std::shared_ptr<Node> keep = weak_from_this().lock();
  const Callback callback = callback_;  // the callback may replace itself
  callback(this);
}

Sprite* MenuItemImage::getCurrentImage() const {
  // Disabled wins over pressed. Without a disabled picture the button falls through to the normal
  // one.
  if (!enabled_ && disabled_) return disabled_.get();
  if (enabled_ && selected_ && selectedImage_) return selectedImage_.get();
  return normal_.get();
}

void MenuItemImage::updateImages() {
  const Sprite* current = getCurrentImage();
  // Pictures that were not given are null and are skipped.
  for (Sprite* image : {normal_.get(), selectedImage_.get(), disabled_.get()}) {
    if (image) image->setVisible(image == current);
  }
}

}  // namespace eng
