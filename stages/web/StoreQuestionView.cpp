/*
 * Draws the store's purchase question over the finished scene out of two kinds of textured quad:
 * flat rectangles and lines of text. Rectangles are laid out in design units and turned into
 * canvas pixels just before they go to the renderer's overlay. One white texel, made once by init,
 * serves every flat rectangle, with the quad's colour telling them apart. init therefore has to
 * succeed, with the GL context current, before the first draw.
 */
#include "stages/web/StoreQuestionView.h"

#include <cmath>

namespace web {

namespace {
constexpr eng::Color3B kPanel{250, 244, 230};
constexpr eng::Color3B kInk{60, 40, 30};
constexpr eng::Color3B kBuy{72, 150, 64};
constexpr eng::Color3B kCancel{150, 140, 130};
constexpr eng::Color3B kButtonText{255, 255, 255};
// Out of 255, so the black backdrop is about 55% opaque.
constexpr uint8_t kBackdropAlpha = 140;
constexpr float kTitleSize = 20;
constexpr float kMessageSize = 15;
constexpr float kButtonSize = 17;
}  // namespace

bool StoreQuestionView::init() {
  const uint8_t pixel[4] = {255, 255, 255, 255};
  glGenTextures(1, &white_);
  glBindTexture(GL_TEXTURE_2D, white_);
  // The default minifying filter expects mipmaps, and without them this single-level texture would
  // be incomplete and sample as black.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
  return white_ != 0;
}

// Corners go top left, top right, bottom left, bottom right. Design y grows upwards, so maxY is
// the top edge.
Quad StoreQuestionView::rectQuad(const eng::Rect& rect, const Viewport& viewport) const {
  Quad q;
  q.corners[0] = viewport.toPixel({rect.minX(), rect.maxY()});
  q.corners[1] = viewport.toPixel({rect.maxX(), rect.maxY()});
  q.corners[2] = viewport.toPixel({rect.minX(), rect.minY()});
  q.corners[3] = viewport.toPixel({rect.maxX(), rect.minY()});
  return q;
}

void StoreQuestionView::fill(const eng::Rect& rect, const eng::Color3B& color, uint8_t alpha,
                             SceneRenderer& renderer) const {
  Quad q = rectQuad(rect, renderer.viewport());
  q.r = color.r;
  q.g = color.g;
  q.b = color.b;
  q.a = alpha;
  renderer.overlay(white_, q);
}

// Centred in its rectangle, wrapped to its width.
void StoreQuestionView::text(const std::string& text, float fontSize, const eng::Rect& rect, const eng::Color3B& color,
                             SceneRenderer& renderer) const {
  eng::TextStyle style;
  style.text = text;
  style.fontSize = fontSize;
  style.wrapWidth = rect.size.width;
  const eng::Size size = eng::TextLayout::measure(style);
  const GLuint texture = renderer.textures().label(style, {}, renderer.viewport().scale());
  // There is no texture when the text is empty or rasterises to nothing.
  if (!texture) return;
  // Half the spare height goes below the text: 20 high in a rectangle of 40 starts 10 above its
  // bottom. Text taller than the rectangle spills equally past both edges.
  const eng::Rect where{rect.minX(), rect.minY() + (rect.size.height - size.height) / 2, size.width, size.height};
  Quad q = rectQuad(where, renderer.viewport());
  q.r = color.r;
  q.g = color.g;
  q.b = color.b;
  renderer.overlay(texture, q);
}

void StoreQuestionView::draw(const desktop::StoreConfirm& confirm, SceneRenderer& renderer) {
  if (!confirm.isUp()) return;
  const Viewport& viewport = renderer.viewport();
  const desktop::StoreLayout layout = desktop::StoreLayout::centredIn(viewport.design());
  const desktop::StoreTexts& texts = confirm.texts();
  // The whole canvas dims, the bars included.
  const eng::Vec2 topLeft = viewport.toDesign({0, 0});
  const eng::Vec2 bottomRight =
      viewport.toDesign({static_cast<float>(viewport.outputWidth()), static_cast<float>(viewport.outputHeight())});
  // Pixel y grows downwards but design y upwards, so the bottom right corner gives the rectangle's
  // lowest y and the height is top minus bottom.
  fill({topLeft.x, bottomRight.y, bottomRight.x - topLeft.x, topLeft.y - bottomRight.y}, {0, 0, 0}, kBackdropAlpha,
       renderer);
  // Later quads cover earlier ones, so the panel precedes its buttons and the text comes last.
  fill(layout.panel, kPanel, 255, renderer);
  fill(layout.buy, kBuy, 255, renderer);
  fill(layout.cancel, kCancel, 255, renderer);
  text(texts.title, kTitleSize, layout.title, kInk, renderer);
  text(texts.message, kMessageSize, layout.message, kInk, renderer);
  text(texts.buy, kButtonSize, layout.buy, kButtonText, renderer);
  text(texts.cancel, kButtonSize, layout.cancel, kButtonText, renderer);
}

}  // namespace web
