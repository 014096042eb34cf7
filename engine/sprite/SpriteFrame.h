#pragma once

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/sprite/Texture.h"

namespace eng {

// A named rectangle of a texture (in texture pixels).
class SpriteFrame {
 public:
  SpriteFrame(std::string name, std::shared_ptr<Texture> texture, const Rect& pixelRect)
      : name_(std::move(name)), texture_(std::move(texture)), pixelRect_(pixelRect) {}

  const std::string& getName() const { return name_; }
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }
  const Rect& getPixelRect() const { return pixelRect_; }
  // Size in design points under the current content scale.
  Size getDesignSize() const;

 private:
  std::string name_;
  std::shared_ptr<Texture> texture_;
  Rect pixelRect_;
};

}  // namespace eng
