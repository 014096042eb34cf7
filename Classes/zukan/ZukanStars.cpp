/*
 * Builds the rarity row from single star sprites, giving up on the whole row if one picture is
 * missing.
 */
#include "zukan/ZukanStars.h"

#include "engine/base/Log.h"
#include "engine/sprite/Sprite.h"

namespace {

constexpr float kStarStep = 17;

}  // namespace

std::shared_ptr<eng::Node> ZukanStars::create(int rare) {
  auto row = eng::Node::create();
  for (int k = 1; k <= kStarCount; ++k) {
    auto star = eng::Sprite::create(pictureFor(k, rare));
    if (!star) {
      eng::log("zukan: star picture %s is missing", pictureFor(k, rare));
      return nullptr;
    }
    // The middle star is 3, so k = 1 lands at -34 and k = 5 at 34.
    star->setPosition((k - (kStarCount + 1) / 2.0f) * kStarStep, 0);
    row->addChild(star, 0, k);
  }
  return row;
}
