/*
 * Draws one frame of a node tree through SDL. draw() clears the output, sets the clip to the
 * design area and starts a walk, which calls back sprite, label and particle in drawing order.
 * Each of these fetches an SDL texture for its item and, when there is one, adds a quad to the one
 * shared batch.
 */
#include "stages/desktop/SceneRenderer.h"

#include <cmath>

#include "engine/label/Label.h"
#include "engine/label/TextLayout.h"
#include "engine/sprite/Texture.h"

namespace desktop {

namespace {

Quad sdlQuad(const eng::DrawQuad& q) {
  Quad out;
  for (size_t i = 0; i < q.corners.size(); ++i) out.corners[i] = {q.corners[i].x, q.corners[i].y};
  out.u0 = q.u0;
  out.v0 = q.v0;
  out.u1 = q.u1;
  out.v1 = q.v1;
  out.color = SDL_Color{q.r, q.g, q.b, q.a};
  return out;
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), labels_(renderer), batch_(renderer) {}

void SceneRenderer::draw(const eng::Node* root, const Viewport& viewport) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (root) {
    const SDL_Rect clip{static_cast<int>(std::lround(viewport.left())), static_cast<int>(std::lround(viewport.top())),
                        static_cast<int>(std::lround(viewport.width())),
                        static_cast<int>(std::lround(viewport.height()))};
    SDL_RenderSetClipRect(renderer_, &clip);
    eng::SceneWalker(viewport, *this).walk(*root);
    // Flushed while the clip still stands, so that quads waiting in the batch are cut to the
    // design area too.
    batch_.flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  // Outside the branch, so that both hear of a frame's end even when there was no tree to draw.
  labels_.endFrame();
  batch_.endFrame();
}

void SceneRenderer::sprite(eng::Texture& texture, const eng::DrawQuad& quad) {
  const TextureStore::Picture picture = textures_.get(texture);
  if (!picture.texture) return;
  // An opaque picture drawn whole is a plain copy, much cheaper for a software renderer.
  batch_.add(picture.texture, sdlQuad(quad), !picture.opaque || quad.a < 255);
}

void SceneRenderer::label(const eng::Label& label, float pixelsPerPoint, const eng::DrawQuad& quad) {
  SDL_Texture* sdl = labels_.get(eng::TextLayout::styleOf(label), label.getContentSize(), pixelsPerPoint);
  if (sdl) batch_.add(sdl, sdlQuad(quad));
}

void SceneRenderer::particle(eng::Texture& texture, const eng::DrawQuad& quad) {
  if (SDL_Texture* sdl = textures_.get(texture).texture) batch_.add(sdl, sdlQuad(quad));
}

}  // namespace desktop
