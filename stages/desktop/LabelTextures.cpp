/*
 * Keeps one white texture for each distinct text style, box size and scale step, rasterised on
 * first request and reused afterwards. Each get stamps its entry with the current frame number,
 * while endFrame advances that number and destroys entries whose stamp is too old. The cache owns
 * the textures, so callers must not destroy them or hold them across frames.
 */
#include "stages/desktop/LabelTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"

namespace desktop {

namespace {
// Whole hundredths give the key exact comparisons: 12.341 and 12.344 both become 1234 and share a
// texture.
int hundredths(float v) { return static_cast<int>(std::lround(v * 100)); }
}  // namespace

bool LabelTextures::Key::operator<(const Key& o) const {
  if (style < o.style) return true;
  // Only styles that are equal both ways round get as far as the numbers.
  if (o.style < style) return false;
  return std::tie(boxWidth, boxHeight, scaleStep) < std::tie(o.boxWidth, o.boxHeight, o.scaleStep);
}

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// too.
LabelTextures::~LabelTextures() {
  for (auto& [key, entry] : entries_) SDL_DestroyTexture(entry.texture);
}

SDL_Texture* LabelTextures::get(const eng::TextStyle& style, const eng::Size& box, float pixelsPerPoint) {
  if (style.text.empty()) return nullptr;
  // Quarter-pixel steps: a window being resized does not rasterise every frame anew.
  const int step = std::clamp(static_cast<int>(std::lround(pixelsPerPoint * 4)), 1, 64);
  const Key key{style, hundredths(box.width), hundredths(box.height), step};
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    // The scale comes from the rounded step, so it matches the key: 1.3 gives lround(5.2) = 5 and
    // is drawn at 1.25.
    SDL_Texture* texture = make(style, box, step / 4.0f);
    // A failure is not stored, so the next call tries again.
    if (!texture) return nullptr;
    found = entries_.emplace(key, Entry{texture, frame_}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.texture;
}

void LabelTextures::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry used in the frame just ended has age 1 here and goes when its age reaches 121.
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

SDL_Texture* LabelTextures::make(const eng::TextStyle& style, const eng::Size& box, float scale) {
  const eng::RgbaImage image = eng::TextLayout::render(style, eng::colors::kWhite, scale, box);
  if (image.width <= 0 || image.height <= 0) return nullptr;
  // In the window's channel order, as the pictures are, so that blending needs no swap.
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
  if (!texture) {
    eng::log("desktop: cannot make a label texture: %s", SDL_GetError());
    return nullptr;
  }
  std::vector<uint8_t> ordered(image.pixels.size());
  SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4,
                    SDL_PIXELFORMAT_ARGB8888, ordered.data(), image.width * 4);
  SDL_UpdateTexture(texture, nullptr, ordered.data(), image.width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace desktop
