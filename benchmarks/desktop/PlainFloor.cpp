/*
 * Flattens a scene once, at construction, into a list of ready-scaled textures with target
 * rectangles, which draw then copies in order. collect walks the visible tree with the accumulated
 * transform and appends in drawing order, so list order is stacking order. Later changes to the
 * scene do not show. The renderer is borrowed and must outlive this object, whose textures belong
 * to it.
 */
#include "PlainFloor.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"

namespace {

// Expects 32-bit ARGB8888 pixels, where alpha is the top byte. Rows are stepped by pitch because
// they may be padded beyond the width.
bool opaque(SDL_Surface* surface) {
  for (int y = 0; y < surface->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

}  // namespace

PlainFloor::PlainFloor(SDL_Renderer* renderer, const eng::Node& scene, const desktop::Viewport& viewport)
    : renderer_(renderer), viewport_(viewport) {
  collect(scene, eng::AffineTransform::identity());
}

PlainFloor::~PlainFloor() {
  for (const Copy& c : copies_) SDL_DestroyTexture(c.texture);
}

void PlainFloor::collect(const eng::Node& node, const eng::AffineTransform& parentWorld) {
  // A hidden node takes its whole subtree out of the list.
  if (!node.isVisible()) return;
  const eng::AffineTransform world = parentWorld.after(node.getNodeToParentTransform());
  const auto& children = node.getChildren();
  size_t i = 0;
  // Children with a negative z go behind the node's own picture; the loop after it resumes at the
  // same i with the rest. This relies on the children being in ascending z order.
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(*children[i], world);
  const auto* sprite = dynamic_cast<const eng::Sprite*>(&node);
  if (sprite && sprite->getSpriteFrame() && sprite->getSpriteFrame()->getTexture()) {
    const eng::Rect& r = sprite->getSpriteFrame()->getPixelRect();
    const eng::Size size = sprite->getContentSize();
    // Two opposite corners are mapped, and min and fabs below make an upright rectangle of them
    // even where the y axis is flipped.
    const eng::Vec2 a = viewport_.toPixel(world.apply({0, size.height}));
    const eng::Vec2 b = viewport_.toPixel(world.apply({size.width, 0}));
    const SDL_Rect target{static_cast<int>(std::min(a.x, b.x)), static_cast<int>(std::min(a.y, b.y)),
                          static_cast<int>(std::lround(std::fabs(b.x - a.x))),
                          static_cast<int>(std::lround(std::fabs(b.y - a.y)))};
    SDL_Surface* file = IMG_Load(sprite->getSpriteFrame()->getTexture()->getPath().c_str());
    SDL_Surface* picture = file ? SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, target.w, target.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture && scaled) {
      const SDL_Rect source{static_cast<int>(r.minX()), static_cast<int>(r.minY()), static_cast<int>(r.size.width),
                            static_cast<int>(r.size.height)};
      // Without blending the blit copies the source alpha as it is, which both the opaque test and
      // the later blending on screen depend on.
      SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
      SDL_BlitScaled(picture, &source, scaled, nullptr);
      SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, scaled);
      if (texture) {
        SDL_SetTextureBlendMode(texture, opaque(scaled) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        copies_.push_back({texture, target});
      }
    }
    // SDL_FreeSurface ignores null, so a failed load needs no branch here. Such a picture simply
    // adds no copy and is not counted by quads.
    SDL_FreeSurface(scaled);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(file);
  }
  for (; i < children.size(); ++i) collect(*children[i], world);
}

void PlainFloor::draw() const {
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (const Copy& c : copies_) SDL_RenderCopy(renderer_, c.texture, nullptr, &c.target);
  SDL_RenderPresent(renderer_);
}
