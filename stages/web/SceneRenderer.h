#pragma once

#include <vector>

#include "engine/render/FrameDamage.h"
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
// stage draws it: show-all, black bars. The canvas keeps its pixels from frame to frame and
// only the parts that changed are cleared and drawn again: a software WebGL's cost is the
// pixels it shades, and most of a farm stands still.
class SceneRenderer : private eng::DrawSink {
 public:
  bool init() { return batch_.init(); }
  // A frame on a canvas of this viewport: the quads of scene() and overlay() follow.
  void begin(const Viewport& viewport);
  // The tree, clipped to the design area.
  void scene(const eng::Node* root);
  // A quad over all drawn before it, the bars included.
  void overlay(GLuint texture, const Quad& quad);
  // Draws where this frame differs from the one on the canvas; nothing when nothing does.
  void finish();
  // The canvas lost its pixels: the next frame is drawn whole.
  void forget() { damage_.forget(); }

  TextureBank& textures() { return textures_; }
  const TextureBank& textures() const { return textures_; }
  const Viewport& viewport() const { return viewport_; }
  unsigned long drawCalls() const { return batch_.drawCalls(); }
  // Pictures the last frame could not draw yet (on their way, or only partly there): none,
  // and the frame was drawn whole.
  int missing() const { return missing_; }
  // Since the start: pixels cleared and drawn again, and pixels shaded by quads in them.
  double redrawnPixels() const { return redrawnPixels_; }
  double shadedPixels() const { return shadedPixels_; }

 private:
  enum Clip : uint32_t { kDesignArea = 0, kWholeCanvas = 1 };

  void sprite(eng::Texture& texture, const eng::DrawQuad& quad) override;
  void label(const eng::Label& label, float pixelsPerPoint, const eng::DrawQuad& quad) override;
  void particle(eng::Texture& texture, const eng::DrawQuad& quad) override;

  // A quad of a texture; `content` tells apart what the texture held when the page wrote it
  // anew (a sheet's start-up cut, then the whole sheet).
  void add(GLuint texture, int content, const Quad& quad, bool opaque, Clip clip);
  void redraw(const eng::PixelBox& box, const std::vector<eng::PixelBox>& bounds);
  eng::PixelBox clipBox(uint32_t clip) const;
  void scissor(const eng::PixelBox& box) const;

  TextureBank textures_;
  QuadBatch batch_;
  Viewport viewport_;
  int missing_ = 0;
  eng::FrameDamage damage_;
  std::vector<eng::FrameQuad> frame_;
  // Beside each quad of the frame: its texture, and whether it is drawn without blending.
  struct Drawn {
    GLuint texture;
    bool opaque;
  };
  std::vector<Drawn> drawn_;
  double redrawnPixels_ = 0;
  double shadedPixels_ = 0;
};

}  // namespace web
