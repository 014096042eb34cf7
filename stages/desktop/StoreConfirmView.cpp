/*
 * Paints the question over the finished frame and turns SDL input into calls on StoreConfirm. Both
 * directions use the same StoreLayout in design points: draw() maps its rectangles to output
 * pixels, and handle() maps the mouse back to design points, so a click meets the button that was
 * painted. draw() stores the viewport first because the fill and text helpers read it from the
 * member.
 */
#include "stages/desktop/StoreConfirmView.h"

#include <cmath>

#include "engine/label/TextLayout.h"
#include "stages/desktop/Window.h"

namespace desktop {

namespace {
// Alpha 140 of 255 leaves about 45% of the game's brightness showing.
constexpr SDL_Color kBackdrop{0, 0, 0, 140};
constexpr SDL_Color kPanel{250, 244, 230, 255};
constexpr SDL_Color kInk{60, 40, 30, 255};
constexpr SDL_Color kBuy{72, 150, 64, 255};
constexpr SDL_Color kCancel{150, 140, 130, 255};
constexpr SDL_Color kButtonText{255, 255, 255, 255};
constexpr float kTitleSize = 20;
constexpr float kMessageSize = 15;
constexpr float kButtonSize = 17;
}  // namespace

StoreConfirmView::StoreConfirmView(const Window& window)
    : window_(window), renderer_(window.renderer()), labels_(window.renderer()) {}

void StoreConfirmView::draw(const StoreConfirm& confirm, const Viewport& viewport) {
  if (confirm.isUp()) {
    viewport_ = viewport;
    const StoreLayout layout = StoreLayout::centredIn(viewport.design());
    const StoreTexts& texts = confirm.texts();
    // A clip left from earlier drawing would cut the panel, and without blending the backdrop
    // would cover the game in solid black.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    fill({0, 0, viewport.design().width, viewport.design().height}, kBackdrop);
    fill(layout.panel, kPanel);
    fill(layout.buy, kBuy);
    fill(layout.cancel, kCancel);
    text(texts.title, kTitleSize, layout.title, kInk);
    text(texts.message, kMessageSize, layout.message, kInk);
    text(texts.buy, kButtonSize, layout.buy, kButtonText);
    text(texts.cancel, kButtonSize, layout.cancel, kButtonText);
  }
  labels_.endFrame();
}

// Design y points up, so the top left corner is (minX, maxY). The size is the difference of the
// rounded edges, not a rounded size: edges at 10.4 and 20.6 give 10 to 21, 11 wide, and rectangles
// that share an edge leave no gap.
SDL_Rect StoreConfirmView::pixelRect(const eng::Rect& rect) const {
  const eng::Vec2 topLeft = viewport_.toPixel({rect.minX(), rect.maxY()});
  const eng::Vec2 bottomRight = viewport_.toPixel({rect.maxX(), rect.minY()});
  const int x = static_cast<int>(std::lround(topLeft.x)), y = static_cast<int>(std::lround(topLeft.y));
  return {x, y, static_cast<int>(std::lround(bottomRight.x)) - x, static_cast<int>(std::lround(bottomRight.y)) - y};
}

void StoreConfirmView::fill(const eng::Rect& rect, SDL_Color color) const {
  const SDL_Rect pixels = pixelRect(rect);
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &pixels);
}

// Centred on the rectangle, wrapped to its width.
void StoreConfirmView::text(const std::string& text, float fontSize, const eng::Rect& rect, SDL_Color color) {
  eng::TextStyle style;
  style.text = text;
  style.fontName = eng::TextLayout::kFontFamily;
  style.fontSize = fontSize;
  style.wrapWidth = rect.size.width;
  SDL_Texture* texture = labels_.get(style, {}, viewport_.scale());
  if (!texture) return;
  int width = 0, height = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  const eng::Vec2 centre = viewport_.toPixel({rect.midX(), rect.midY()});
  // The texture is made at the viewport's scale and drawn at its own pixel size, so the letters
  // are not stretched.
  const SDL_FRect where{centre.x - width / 2.0f, centre.y - height / 2.0f, static_cast<float>(width),
                        static_cast<float>(height)};
  SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
  SDL_RenderCopyF(renderer_, texture, nullptr, &where);
}

eng::Vec2 StoreConfirmView::designPoint(int x, int y, const Viewport& viewport) const {
  return viewport.toDesign(window_.windowToOutput(x, y));
}

void StoreConfirmView::handle(const SDL_Event& event, StoreConfirm& confirm, const Viewport& viewport) const {
  const eng::Size& design = viewport.design();
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        confirm.press(designPoint(event.button.x, event.button.y, viewport), design);
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT)
        confirm.release(designPoint(event.button.x, event.button.y, viewport), design);
      break;
    case SDL_KEYDOWN:
      // A held key repeats; only its first press counts, or a Return kept down could buy the next
      // product as well.
      if (!event.key.repeat) confirm.key(event.key.keysym.sym);
      break;
    default: break;
  }
}

}  // namespace desktop
