#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/base/Geometry.h"
#include "stages/desktop/ScaledCopies.h"

namespace desktop {

// A textured quad: four output-pixel corners and the texture's part (0..1, top-left origin).
struct Quad {
  // top-left, top-right, bottom-left, bottom-right of the picture as it is meant to be seen
  SDL_FPoint corners[4];
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  SDL_Color color{255, 255, 255, 255};
};

// Draws textured quads: upright ones as rectangle copies, any other (turned, sheared under a
// parent's uneven scale) as triangles, collected per texture into one geometry call, so any
// affine transform is drawn exactly.
class QuadBatch {
 public:
  explicit QuadBatch(SDL_Renderer* renderer);
  // `blend`: mixed with what is behind; false for a fully opaque picture drawn whole, which
  // is a plain copy (much cheaper for a software renderer's big backgrounds).
  void add(SDL_Texture* texture, const Quad& quad, bool blend = true);
  void flush();
  // After each frame: scaled copies no longer drawn go.
  void endFrame();
  unsigned long drawCalls() const { return drawCalls_; }

 private:
  void copy(SDL_Texture* texture, const Quad& quad, bool blend);
  SDL_Renderer* renderer_;
  // Only for SDL's software renderer, which stretches on the CPU at every copy.
  std::unique_ptr<ScaledCopies> scaled_;
  SDL_Texture* texture_ = nullptr;
  bool blend_ = true;
  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
  unsigned long drawCalls_ = 0;
};

}  // namespace desktop
