#pragma once

#include <SDL.h>

#include <memory>
#include <set>
#include <string>

#include "engine/sprite/Texture.h"

namespace desktop {

// Decodes the engine's textures (PNG files) into SDL textures of one renderer, once each,
// and parks them in the texture's renderer-data slot.
class TextureStore {
 public:
  explicit TextureStore(SDL_Renderer* renderer);
  ~TextureStore();
  TextureStore(const TextureStore&) = delete;
  TextureStore& operator=(const TextureStore&) = delete;

  struct Picture {
    SDL_Texture* texture = nullptr;  // nullptr when the file cannot be decoded (logged once per file)
    bool opaque = false;             // no pixel lets what is behind show through
  };
  Picture get(eng::Texture& texture);

 private:
  struct Entry;
  Picture load(const std::string& path);

  SDL_Renderer* renderer_;
  // Entries made for this renderer hold a weak copy; once the renderer is gone they no
  // longer free their texture (SDL already did).
  std::shared_ptr<int> alive_;
  std::set<std::string> failed_;
};

}  // namespace desktop
