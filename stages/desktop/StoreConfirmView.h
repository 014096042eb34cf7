#pragma once

#include <SDL.h>

#include "engine/base/Geometry.h"
#include "stages/desktop/LabelTextures.h"
#include "stages/desktop/StoreConfirm.h"
#include "stages/desktop/Viewport.h"

namespace desktop {

class Window;

// The store's confirmation in the game window, over the game: a dimmed design area, a panel
// with the title and the question, and the two buttons. Drawn by the stage itself, so it is
// no part of the game's scene tree; while it is up it takes the mouse and the keyboard.
class StoreConfirmView {
 public:
  explicit StoreConfirmView(const Window& window);

  // Over what was drawn this frame, when a confirmation is up.
  void draw(const StoreConfirm& confirm, const Viewport& viewport);
  // A mouse or keyboard event for the confirmation that is up; nothing else reads it.
  void handle(const SDL_Event& event, StoreConfirm& confirm, const Viewport& viewport) const;

 private:
  void fill(const eng::Rect& rect, SDL_Color color) const;
  void text(const std::string& text, float fontSize, const eng::Rect& rect, SDL_Color color);
  SDL_Rect pixelRect(const eng::Rect& rect) const;
  eng::Vec2 designPoint(int x, int y, const Viewport& viewport) const;

  const Window& window_;
  SDL_Renderer* renderer_;
  LabelTextures labels_;
  Viewport viewport_;
};

}  // namespace desktop
