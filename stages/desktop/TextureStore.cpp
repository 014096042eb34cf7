/*
 * Gives each engine texture its SDL picture, made on the first get(). The result is stored in the
 * engine texture itself as an Entry, whose weak owner tells later calls which store made it; paths
 * that fail go into failed_ and are not tried again.
 */
#include "stages/desktop/TextureStore.h"

#include <SDL_image.h>

#include "engine/base/Log.h"
#include "stages/desktop/SdlHandles.h"

namespace desktop {

namespace {

// A palette can hold transparent colours, so such pictures are scanned as well. When the
// conversion fails the answer is false, which costs only speed, since blending draws an opaque
// picture the same.
bool everyPixelOpaque(SDL_Surface* surface) {
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette) return true;
  const SurfaceHandle rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) return false;
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are stepped by pitch, as they may be padded beyond w * 4 bytes.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      if (row[x * 4 + 3] != 255) return false;
    }
  }
  return true;
}

}  // namespace

struct TextureStore::Entry {
  Picture picture;
  std::weak_ptr<int> owner;
  ~Entry() {
    if (picture.texture && !owner.expired()) SDL_DestroyTexture(picture.texture);
  }
};

TextureStore::TextureStore(SDL_Renderer* renderer) : renderer_(renderer), alive_(std::make_shared<int>(0)) {}

TextureStore::~TextureStore() = default;

TextureStore::Picture TextureStore::get(eng::Texture& texture) {
  if (const auto& data = texture.getRendererData()) {
    const auto entry = std::static_pointer_cast<Entry>(data);
    // An expired owner locks to null and another store's owner differs, so neither's picture is
    // handed to this renderer.
    if (entry->owner.lock() == alive_) return entry->picture;
  }
  if (failed_.count(texture.getPath())) return {};
  const Picture made = load(texture.getPath());
  if (!made.texture) {
    failed_.insert(texture.getPath());
    return {};
  }
  auto entry = std::make_shared<Entry>();
  entry->picture = made;
  entry->owner = alive_;
  texture.setRendererData(entry);
  return made;
}

TextureStore::Picture TextureStore::load(const std::string& path) {
  const SurfaceHandle surface(IMG_Load(path.c_str()));
  if (!surface) {
    eng::log("desktop: cannot decode %s: %s", path.c_str(), IMG_GetError());
    return {};
  }
  // In the window's own channel order, so that blending needs no swap (the files decode as
  // RGBA; SDL's software renderer draws into an XRGB surface).
  const SurfaceHandle ordered(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, ordered ? ordered.get() : surface.get());
  if (!texture) {
    eng::log("desktop: cannot make a texture of %s: %s", path.c_str(), SDL_GetError());
    return {};
  }
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return {texture, everyPixelOpaque(surface.get())};
}

}  // namespace desktop
