#pragma once

#include "engine/render/SceneWalker.h"
#include "engine/render/Viewport.h"
#include "stages/web/QuadBatch.h"
#include "stages/web/TextureBank.h"

namespace eng {
class Node;
}  // namespace eng

namespace web {

using Viewport = eng::Viewport;

// Draws a node tree with WebGL in the engine's drawing order (SceneWalker), as the desktop
// stage draws it: show-all, black bars.
class SceneRenderer : private eng::DrawSink {
 public:
  bool init() { return batch_.init(); }
  // Clears the whole canvas (the bars included) and draws the tree clipped to the design area.
  void draw(const eng::Node* root, const Viewport& viewport);
  TextureBank& textures() { return textures_; }
  const TextureBank& textures() const { return textures_; }
  QuadBatch& batch() { return batch_; }
  const Viewport& viewport() const { return viewport_; }
  unsigned long drawCalls() const { return batch_.drawCalls(); }
  // Pictures the last frame could not draw yet (on their way, or only partly there): none,
  // and the frame was drawn whole.
  int missing() const { return missing_; }

 private:
  void sprite(eng::Texture& texture, const eng::DrawQuad& quad) override;
  void label(const eng::Label& label, float pixelsPerPoint, const eng::DrawQuad& quad) override;
  void particle(eng::Texture& texture, const eng::DrawQuad& quad) override;

  TextureBank textures_;
  QuadBatch batch_;
  Viewport viewport_;
  int missing_ = 0;
};

}  // namespace web
