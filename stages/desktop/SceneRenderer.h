#pragma once

#include <SDL.h>

#include "engine/render/SceneWalker.h"
#include "stages/desktop/LabelTextures.h"
#include "stages/desktop/QuadBatch.h"
#include "stages/desktop/TextureStore.h"
#include "stages/desktop/Viewport.h"

namespace eng {
class Node;
}  // namespace eng

namespace desktop {

// Draws a node tree into the viewport with SDL, in the engine's drawing order (SceneWalker).
class SceneRenderer : private eng::DrawSink {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);

  // Clears the whole output (the bars included) and draws the tree clipped to the design area.
  void draw(const eng::Node* root, const Viewport& viewport);
  LabelTextures& labels() { return labels_; }
  unsigned long drawCalls() const { return batch_.drawCalls(); }

 private:
  void sprite(eng::Texture& texture, const eng::DrawQuad& quad) override;
  void label(const eng::Label& label, float pixelsPerPoint, const eng::DrawQuad& quad) override;
  void particle(eng::Texture& texture, const eng::DrawQuad& quad) override;

  SDL_Renderer* renderer_;
  TextureStore textures_;
  LabelTextures labels_;
  QuadBatch batch_;
};

}  // namespace desktop
