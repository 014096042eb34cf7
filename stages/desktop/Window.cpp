/*
 * Holds the SDL window with its renderer and converts window coordinates to the output's pixels,
 * which differ on high-density screens. open() must succeed before the other methods are used, as
 * they work on the two handles it sets. A screenshot goes from the renderer through readPixels
 * into savePng, which writes the file.
 */
#include "stages/desktop/Window.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "stages/desktop/RendererChoice.h"

namespace desktop {

bool Window::open(const std::string& title, int width, int height, std::string& error) {
  // Created hidden, so that nothing shows while the renderer is still being made.
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  renderer_ = makeRenderer(window_.get());
  if (!renderer_) {
    error = std::string("cannot make a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer_.get(), SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) eng::log("desktop: drawing with SDL's %s renderer", info.name);
  return true;
}

Viewport Window::viewport(const eng::Size& design) const {
  int w = 0, h = 0;
  // Asked afresh at each call, so a resized window gets a new placement.
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return Viewport(design, w, h);
}

eng::Vec2 Window::windowToOutput(int x, int y) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
  // A window without size would divide by zero.
  if (ww <= 0 || wh <= 0) return {static_cast<float>(x), static_cast<float>(y)};
  // Pixel centres: a click on the first column is at half a pixel.
  return {(x + 0.5f) * ow / ww, (y + 0.5f) * oh / wh};
}

bool Window::readPixels(std::vector<uint8_t>& rgba, int& width, int& height, std::string& error) const {
  SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
  rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    error = std::string("cannot read the window: ") + SDL_GetError();
    return false;
  }
  // The window has no transparency: what shows is opaque.
  for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
  return true;
}

bool Window::savePng(const std::string& path, std::string& error) const {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!readPixels(rgba, w, h, error)) return false;
  // The surface borrows the pixels of rgba, which is declared first and so outlives it.
  const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  // Written beside the target and renamed when complete, so a failed save leaves no half-written
  // file at path.
  const std::string partial = path + ".part";
  if (IMG_SavePNG(surface.get(), partial.c_str()) != 0) {
    error = std::string("cannot write ") + partial + ": " + IMG_GetError();
    std::remove(partial.c_str());
    return false;
  }
  if (std::rename(partial.c_str(), path.c_str()) != 0) {
    error = "cannot rename " + partial + " to " + path;
    std::remove(partial.c_str());
    return false;
  }
  return true;
}

}  // namespace desktop
