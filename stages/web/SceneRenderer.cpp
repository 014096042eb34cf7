/*
 * Records a frame's quads first and draws them only in finish, once the damage tracker has told
 * which boxes changed. The order is begin, then scene and overlay, then finish. Each quad goes
 * into frame_ for the comparison and into drawn_ for the drawing, and the two are matched by
 * index. redraw then paints each changed box from the full list, with the scissor keeping pixels
 * outside it untouched.
 */
#include "stages/web/SceneRenderer.h"

#include <cmath>

#include "engine/label/Label.h"
#include "engine/label/TextLayout.h"

namespace web {

void SceneRenderer::begin(const Viewport& viewport) {
  viewport_ = viewport;
  missing_ = 0;
  frame_.clear();
  drawn_.clear();
}

void SceneRenderer::scene(const eng::Node* root) {
  if (root) eng::SceneWalker(viewport_, *this).walk(*root);
}

void SceneRenderer::overlay(GLuint texture, const Quad& quad) { add(texture, 0, quad, false, kWholeCanvas); }

void SceneRenderer::add(GLuint texture, int content, const Quad& quad, bool opaque, Clip clip) {
  // GL names are never reused by the browser's context: with what it holds, one names the pixels.
  const uint64_t picture = static_cast<uint64_t>(static_cast<uint32_t>(content)) << 32 | texture;
  // Both lists must grow together, as redraw looks up drawn_ by the quad's index in the frame.
  frame_.push_back({picture, clip, quad});
  // Blending a fully opaque picture changes nothing but the cost.
  drawn_.push_back({texture, opaque && quad.a == 255});
}

eng::PixelBox SceneRenderer::clipBox(uint32_t clip) const {
  const int width = viewport_.outputWidth(), height = viewport_.outputHeight();
  if (clip == kWholeCanvas) return {0, 0, width, height};
  const auto x = static_cast<int>(std::lround(viewport_.left()));
  // Rounded as a distance from the bottom, then flipped: with an output height of 1000, top 100
  // and height 800, bottom is 100 and the box runs from y 100 to 900.
  const auto bottom = static_cast<int>(std::lround(viewport_.outputHeight() - viewport_.top() - viewport_.height()));
  const auto w = static_cast<int>(std::lround(viewport_.width()));
  const auto h = static_cast<int>(std::lround(viewport_.height()));
  return eng::PixelBox{x, height - bottom - h, x + w, height - bottom}.intersect({0, 0, width, height});
}

void SceneRenderer::scissor(const eng::PixelBox& box) const {
  // GL's scissor box counts from the bottom.
  glScissor(box.x0, viewport_.outputHeight() - box.y1, box.x1 - box.x0, box.y1 - box.y0);
}

void SceneRenderer::finish() {
  const int width = viewport_.outputWidth(), height = viewport_.outputHeight();
  // frame_ is moved away here; from now on the quads are read through damage_.frame().
  const std::vector<eng::PixelBox> boxes = damage_.next(std::move(frame_), width, height);
  // Called even when nothing changed, so that the draw call count falls to 0 for such a frame.
  batch_.begin(width, height);
  if (!boxes.empty()) {
    glViewport(0, 0, width, height);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // Alpha has its own factors so the canvas stays opaque: over the cleared 1, a quad of alpha a
    // leaves a + (1 - a) = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    std::vector<eng::PixelBox> bounds;
    bounds.reserve(damage_.frame().size());
    for (const eng::FrameQuad& q : damage_.frame()) bounds.push_back(eng::pixelBounds(q.quad, width, height));
    for (const eng::PixelBox& box : boxes) redraw(box, bounds);
  }
  textures_.endFrame();
}

void SceneRenderer::redraw(const eng::PixelBox& box, const std::vector<eng::PixelBox>& bounds) {
  scissor(box);
  glClear(GL_COLOR_BUFFER_BIT);
  redrawnPixels_ += static_cast<double>(box.area());
  const std::vector<eng::FrameQuad>& quads = damage_.frame();
  uint32_t clip = kWholeCanvas;
  for (size_t i = 0; i < quads.size(); ++i) {
    const eng::PixelBox inside = bounds[i].intersect(box).intersect(clipBox(quads[i].clip));
    if (inside.empty()) continue;
    if (quads[i].clip != clip) {
      // Waiting quads are drawn under the scissor in force at the flush, so they must go out
      // before it changes.
      batch_.flush();
      clip = quads[i].clip;
      scissor(box.intersect(clipBox(clip)));
    }
    batch_.add(drawn_[i].texture, quads[i].quad, drawn_[i].opaque);
    shadedPixels_ += static_cast<double>(inside.area());
  }
  batch_.flush();
}

void SceneRenderer::sprite(eng::Texture& texture, const eng::DrawQuad& quad) {
  const GLuint gl = textures_.picture(texture);
  // A picture not there yet is counted and left out, which tells the caller through missing() that
  // the frame is incomplete.
  if (!gl || !TextureBank::shows(texture, quad)) {
    ++missing_;
    return;
  }
  // Only the inked part: SwiftShader shades every pixel of a quad, and a full-screen picture
  // of a fence is mostly clear.
  eng::DrawQuad inked = quad;
  // When the clipping returns false nothing is added, and the picture does not count as missing.
  if (eng::clipToTexturePart(inked, TextureBank::inkedPart(texture)))
    add(gl, TextureBank::holding(texture), inked, TextureBank::isOpaque(texture), kDesignArea);
}

void SceneRenderer::label(const eng::Label& label, float pixelsPerPoint, const eng::DrawQuad& quad) {
  if (const GLuint gl = textures_.label(eng::TextLayout::styleOf(label), label.getContentSize(), pixelsPerPoint))
    add(gl, 0, quad, false, kDesignArea);
}

void SceneRenderer::particle(eng::Texture& texture, const eng::DrawQuad& quad) { sprite(texture, quad); }

}  // namespace web
