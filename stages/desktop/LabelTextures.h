#pragma once

#include <SDL.h>

#include <map>
#include <tuple>

#include "engine/label/TextLayout.h"

namespace desktop {

// Label pictures as SDL textures, rasterised by the engine's own text layout (so what is
// drawn is what was measured), in white: the label's colour is applied when drawing, so
// a recoloured label costs nothing. Pictures unused for a while are freed.
class LabelTextures {
 public:
  explicit LabelTextures(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~LabelTextures();
  LabelTextures(const LabelTextures&) = delete;
  LabelTextures& operator=(const LabelTextures&) = delete;

  // The text at about `pixelsPerPoint` output pixels per point, covering `box` points.
  // nullptr for an empty text or when it cannot be made.
  SDL_Texture* get(const eng::TextStyle& style, const eng::Size& box, float pixelsPerPoint);
  // Frees what has not been drawn for kKeepFrames frames.
  void endFrame();
  size_t size() const { return entries_.size(); }

  static constexpr unsigned long kKeepFrames = 120;

 private:
  struct Key {
    eng::TextStyle style;
    int boxWidth, boxHeight;  // hundredths of a point
    int scaleStep;            // quarters of a pixel per point
    bool operator<(const Key& o) const;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    unsigned long lastUsed = 0;
  };
  SDL_Texture* make(const eng::TextStyle& style, const eng::Size& box, float scale);

  SDL_Renderer* renderer_;
  std::map<Key, Entry> entries_;
  unsigned long frame_ = 0;
};

}  // namespace desktop
