#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "stages/desktop/SdlHandles.h"
#include "stages/desktop/Viewport.h"

namespace desktop {

// The game window and its renderer: resizable, high-DPI aware.
class Window {
 public:
  // Made hidden (show it once it has its size). Fails (false, reason in `error`) when no
  // window or renderer can be made.
  bool open(const std::string& title, int width, int height, std::string& error);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  // The design area in the renderer's output pixels right now.
  Viewport viewport(const eng::Size& design) const;
  // A point in window coordinates (as mouse events give them) in output pixels.
  eng::Vec2 windowToOutput(int x, int y) const;
  void present() { SDL_RenderPresent(renderer_.get()); }

  // What the renderer drew this frame (call before present): straight RGBA rows from the
  // top. False, reason in `error`, when it cannot be read.
  bool readPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) const;
  // The same as a PNG file written whole
  // or not at all. False, reason in `error`, when it could not be read or written.
  bool savePng(const std::string& path, std::string& error) const;

 private:
  WindowHandle window_;
  RendererHandle renderer_;
};

}  // namespace desktop
