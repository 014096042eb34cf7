#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace eng {

class Sprite;

// An image button: normal, pressed and disabled pictures (frame names or files), an enabled
// flag and a callback fired when a press is released on the button. Anchor (0.5, 0.5);
// content size of the normal picture. Lives in a Menu.
class MenuItemImage : public Node {
 public:
  using Callback = std::function<void(MenuItemImage*)>;

  // nullptr when the normal picture is missing. An empty or missing pressed / disabled
  // picture falls back to the normal one.
  static std::shared_ptr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                               Callback callback);
  static std::shared_ptr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                               const std::string& disabledImage, Callback callback);
  MenuItemImage();
  const char* kind() const override { return "menu_item"; }

  bool init(const std::string& normalImage, const std::string& selectedImage, const std::string& disabledImage,
            Callback callback);

  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // Shows the pressed picture while the touch is held on it.
  void selected();
  void unselected();
  bool isSelected() const { return selected_; }
  // Fires the callback (the item is kept alive while it runs).
  void activate();

  const std::string& getNormalImage() const { return normalName_; }
  const std::string& getSelectedImage() const { return selectedName_; }
  const std::string& getDisabledImage() const { return disabledName_; }
  // The picture shown now.
  Sprite* getCurrentImage() const;

 private:
  void updateImages();

  std::string normalName_, selectedName_, disabledName_;
  std::shared_ptr<Sprite> normal_, selectedImage_, disabled_;
  Callback callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

}  // namespace eng
