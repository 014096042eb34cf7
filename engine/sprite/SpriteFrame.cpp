/*
 * Divides the pixel size by the Director's current content scale, counting zero or less as 1: 100
 * pixels at scale 2 give 50 points.
 */
#include "engine/sprite/SpriteFrame.h"

#include "engine/scene/Director.h"

namespace eng {

Size SpriteFrame::getDesignSize() const {
  const float scale = Director::shared().getContentScaleFactor();
  const float s = scale > 0 ? scale : 1;
  return {pixelRect_.size.width / s, pixelRect_.size.height / s};
}

}  // namespace eng
