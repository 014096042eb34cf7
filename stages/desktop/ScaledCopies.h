#pragma once

#include <SDL.h>

#include <compare>
#include <cstdint>
#include <map>

namespace desktop {

// Pictures drawn at another size than their own, kept at that size. SDL's software
// renderer would otherwise stretch them on every frame (the full-screen layers of a farm
// most of all); a kept copy is drawn one to one.
class ScaledCopies {
 public:
  explicit ScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~ScaledCopies();
  ScaledCopies(const ScaledCopies&) = delete;
  ScaledCopies& operator=(const ScaledCopies&) = delete;

  // `source` of `texture` at `width` x `height`, mirrored by `flip`, made on first use; null
  // when it cannot be made (then draw the texture stretched as before). Mirrored while it is
  // stretched, as the renderer would, so that it samples the same pixels.
  SDL_Texture* get(SDL_Texture* texture, const SDL_Rect& source, int width, int height, SDL_RendererFlip flip);
  // Copies not used for a while go, with the scene that used them.
  void endFrame();
  size_t size() const { return copies_.size(); }

 private:
  struct Key {
    uintptr_t picture;  // the texture's mark, never an address another texture can reuse
    int x, y, w, h, width, height, flip;
    auto operator<=>(const Key&) const = default;
  };
  struct Copy {
    SDL_Texture* texture;
    unsigned long lastUsed;
  };
  static constexpr unsigned long kKeepFrames = 120;

  uintptr_t markOf(SDL_Texture* texture);
  SDL_Texture* make(SDL_Texture* texture, const SDL_Rect& source, int width, int height, SDL_RendererFlip flip);

  SDL_Renderer* renderer_;
  std::map<Key, Copy> copies_;
  unsigned long frame_ = 0;
  uintptr_t nextMark_ = 1;
};

}  // namespace desktop
