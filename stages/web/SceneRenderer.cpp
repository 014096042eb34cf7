#include "stages/web/SceneRenderer.h"

#include <cmath>

#include "engine/label/Label.h"
#include "engine/label/TextLayout.h"

namespace web {

void SceneRenderer::draw(const eng::Node* root, const Viewport& viewport) {
  viewport_ = viewport;
  missing_ = 0;
  glViewport(0, 0, viewport.outputWidth(), viewport.outputHeight());
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_.begin(viewport.outputWidth(), viewport.outputHeight());
  if (root) {
    // GL's scissor box counts from the bottom.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::lround(viewport.left())),
              static_cast<GLint>(std::lround(viewport.outputHeight() - viewport.top() - viewport.height())),
              static_cast<GLsizei>(std::lround(viewport.width())),
              static_cast<GLsizei>(std::lround(viewport.height())));
    eng::SceneWalker(viewport_, *this).walk(*root);
    batch_.flush();
  }
  textures_.endFrame();
}

void SceneRenderer::sprite(eng::Texture& texture, const eng::DrawQuad& quad) {
  const GLuint gl = textures_.picture(texture);
  if (!gl || !TextureBank::shows(texture, quad)) {
    ++missing_;
    return;
  }
  // Only the inked part: SwiftShader shades every pixel of a quad, and a full-screen picture
  // of a fence is mostly clear.
  eng::DrawQuad inked = quad;
  if (eng::clipToTexturePart(inked, TextureBank::inkedPart(texture))) batch_.add(gl, inked);
}

void SceneRenderer::label(const eng::Label& label, float pixelsPerPoint, const eng::DrawQuad& quad) {
  if (const GLuint gl = textures_.label(eng::TextLayout::styleOf(label), label.getContentSize(), pixelsPerPoint))
    batch_.add(gl, quad);
}

void SceneRenderer::particle(eng::Texture& texture, const eng::DrawQuad& quad) { sprite(texture, quad); }

}  // namespace web
