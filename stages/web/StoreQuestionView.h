#pragma once

#include <GLES2/gl2.h>

#include "stages/desktop/StoreConfirm.h"
#include "stages/web/SceneRenderer.h"

namespace web {

// The store's question drawn over the game in the canvas, as the desktop stage draws it:
// the game dimmed, a panel with the title and the question, the two buttons.
class StoreQuestionView {
 public:
  bool init();
  void draw(const desktop::StoreConfirm& confirm, SceneRenderer& renderer);

 private:
  void fill(const eng::Rect& rect, const eng::Color3B& color, uint8_t alpha, SceneRenderer& renderer) const;
  void text(const std::string& text, float fontSize, const eng::Rect& rect, const eng::Color3B& color,
            SceneRenderer& renderer) const;
  Quad rectQuad(const eng::Rect& rect, const Viewport& viewport) const;

  GLuint white_ = 0;
};

}  // namespace web
