/*
 * Builds ground picture names and swaps a tagged child of the scene for a new sprite.
 */
#include "farm/FarmGround.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "farm/PictureName.h"

std::string FarmGround::groundPicture(int groundKind) { return PictureName::numbered("ground%02d.png", groundKind); }

bool FarmGround::replace(eng::Node& scene, int tag, const std::string& picture) {
  const auto old = scene.getChildByTag(tag);
  auto sprite = eng::Sprite::create(picture);
  // Checked before anything is removed, so an unknown tag or a missing picture leaves the scene as
  // it was.
  if (!old || !sprite) {
    eng::log("farm picture %s cannot be shown", picture.c_str());
    return false;
  }
  sprite->setPosition(old->getPosition());
  const int z = old->getLocalZOrder();
  scene.removeChild(old);
  scene.addChild(sprite, z, tag);
  return true;
}
