#include "stages/desktop/ScaledCopies.h"

#include "engine/base/Log.h"

namespace desktop {

ScaledCopies::~ScaledCopies() {
  for (const auto& [key, copy] : copies_) SDL_DestroyTexture(copy.texture);
}

// A texture freed and another made at the same address must not find the first one's
// copies: each texture carries a mark of its own in its user data.
uintptr_t ScaledCopies::markOf(SDL_Texture* texture) {
  if (void* mark = SDL_GetTextureUserData(texture)) return reinterpret_cast<uintptr_t>(mark);
  const uintptr_t mark = nextMark_++;
  SDL_SetTextureUserData(texture, reinterpret_cast<void*>(mark));
  return mark;
}

SDL_Texture* ScaledCopies::get(SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                               SDL_RendererFlip flip) {
  if (width <= 0 || height <= 0) return nullptr;
  const Key key{markOf(texture), source.x, source.y, source.w, source.h, width, height, static_cast<int>(flip)};
  auto found = copies_.find(key);
  if (found == copies_.end()) {
    SDL_Texture* made = make(texture, source, width, height, flip);
    if (!made) return nullptr;
    found = copies_.emplace(key, Copy{made, frame_}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.texture;
}

void ScaledCopies::endFrame() {
  ++frame_;
  for (auto it = copies_.begin(); it != copies_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

namespace {

SDL_Texture* drawnInto(SDL_Renderer* renderer, Uint32 format, int width, int height, SDL_Texture* from,
                       const SDL_Rect* source, SDL_RendererFlip flip) {
  SDL_Texture* made = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!made) return nullptr;
  SDL_Texture* const target = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, made) != 0) {
    SDL_DestroyTexture(made);
    return nullptr;
  }
  SDL_SetTextureBlendMode(from, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(from, 255, 255, 255);
  SDL_SetTextureAlphaMod(from, 255);
  SDL_RenderCopyEx(renderer, from, source, nullptr, 0, nullptr, flip);
  SDL_SetRenderTarget(renderer, target);
  return made;
}

}  // namespace

// Stretched once by the renderer itself, with the scaler it uses while drawing: between
// pictures of different channel orders it samples as it does when it blends (between equal
// ones it would take a plain stretch that picks other pixels), then put in the window's order.
SDL_Texture* ScaledCopies::make(SDL_Texture* texture, const SDL_Rect& source, int width, int height,
                                SDL_RendererFlip flip) {
  SDL_Texture* stretched = drawnInto(renderer_, SDL_PIXELFORMAT_ABGR8888, width, height, texture, &source, flip);
  SDL_Texture* made =
      stretched ? drawnInto(renderer_, SDL_PIXELFORMAT_ARGB8888, width, height, stretched, nullptr, SDL_FLIP_NONE)
                : nullptr;
  if (stretched) SDL_DestroyTexture(stretched);
  if (!made) {
    eng::log("desktop: cannot keep a scaled picture: %s", SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  return made;
}

}  // namespace desktop
