#include "stages/desktop/QuadBatch.h"

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Top edge level and above the bottom, left edge plumb and left of the right.
bool upright(const Quad& q) {
  constexpr float kEps = 1e-3f;
  const SDL_FPoint* c = q.corners;
  return std::fabs(c[0].y - c[1].y) < kEps && std::fabs(c[2].y - c[3].y) < kEps && std::fabs(c[0].x - c[2].x) < kEps &&
         std::fabs(c[1].x - c[3].x) < kEps && c[0].x < c[1].x && c[0].y < c[2].y;
}

}  // namespace

QuadBatch::QuadBatch(SDL_Renderer* renderer) : renderer_(renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE))
    scaled_ = std::make_unique<ScaledCopies>(renderer);
}

void QuadBatch::endFrame() {
  if (scaled_) scaled_->endFrame();
}

void QuadBatch::add(SDL_Texture* texture, const Quad& quad, bool blend) {
  if (upright(quad)) {
    copy(texture, quad, blend);
    return;
  }
  if (texture != texture_ || blend != blend_) {
    flush();
    texture_ = texture;
    blend_ = blend;
  }
  const int base = static_cast<int>(vertices_.size());
  const SDL_FPoint uv[4] = {{quad.u0, quad.v0}, {quad.u1, quad.v0}, {quad.u0, quad.v1}, {quad.u1, quad.v1}};
  for (int i = 0; i < 4; ++i) vertices_.push_back(SDL_Vertex{quad.corners[i], quad.color, uv[i]});
  // Four triangles around the centre: SDL's software renderer turns a two-triangle quad that
  // happens to be axis-aligned back into a rectangle copy and gets quarter turns wrong.
  const SDL_FPoint* c = quad.corners;
  const SDL_FPoint centre{(c[0].x + c[1].x + c[2].x + c[3].x) / 4, (c[0].y + c[1].y + c[2].y + c[3].y) / 4};
  vertices_.push_back(SDL_Vertex{centre, quad.color, {(quad.u0 + quad.u1) / 2, (quad.v0 + quad.v1) / 2}});
  for (const int i : {0, 1, 4, 1, 3, 4, 3, 2, 4, 2, 0, 4}) indices_.push_back(base + i);
}

// An upright picture (most of them) is a plain rectangle copy, mirrored through the flip
// flags: cheapest everywhere, and clear of the software renderer's geometry code, which can
// crash on rectangles drawn one to one.
void QuadBatch::copy(SDL_Texture* texture, const Quad& quad, bool blend) {
  flush();
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  SDL_Rect source{static_cast<int>(std::lround(std::min(quad.u0, quad.u1) * width)),
                  static_cast<int>(std::lround(std::min(quad.v0, quad.v1) * height)),
                  static_cast<int>(std::lround(std::fabs(quad.u1 - quad.u0) * width)),
                  static_cast<int>(std::lround(std::fabs(quad.v1 - quad.v0) * height))};
  const SDL_FPoint* c = quad.corners;
  SDL_FRect target{c[0].x, c[0].y, c[1].x - c[0].x, c[2].y - c[0].y};
  auto flip = static_cast<SDL_RendererFlip>((quad.u0 > quad.u1 ? SDL_FLIP_HORIZONTAL : 0) |
                                            (quad.v0 > quad.v1 ? SDL_FLIP_VERTICAL : 0));
  // The sizes SDL's software renderer gives the copy (it cuts to whole pixels).
  const int keptWidth = static_cast<int>(target.w), keptHeight = static_cast<int>(target.h);
  if (scaled_ && (keptWidth != source.w || keptHeight != source.h)) {
    if (SDL_Texture* kept = scaled_->get(texture, source, keptWidth, keptHeight, flip)) {
      texture = kept;
      source = {0, 0, keptWidth, keptHeight};
      target.w = static_cast<float>(keptWidth);
      target.h = static_cast<float>(keptHeight);
      flip = SDL_FLIP_NONE;
    }
  }
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture, quad.color.r, quad.color.g, quad.color.b);
  SDL_SetTextureAlphaMod(texture, quad.color.a);
  SDL_RenderCopyExF(renderer_, texture, &source, &target, 0, nullptr, flip);
  ++drawCalls_;
}

void QuadBatch::flush() {
  if (!vertices_.empty()) {
    SDL_SetTextureBlendMode(texture_, blend_ ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    // Vertex colours do the tinting here; the texture's own modulation must not add to it.
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()), indices_.data(),
                       static_cast<int>(indices_.size()));
    ++drawCalls_;
  }
  vertices_.clear();
  indices_.clear();
}

}  // namespace desktop
