#include "stages/desktop/Window.h"

#include <SDL_image.h>

#include <cstdio>

#include "engine/base/Log.h"

namespace desktop {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// A GL that rasterises on the CPU (Mesa's llvmpipe or softpipe, as under Xvfb) draws a
// frame several times slower than SDL's own software renderer.
bool drawsOnTheCpu(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (SDL_strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const char* text = reinterpret_cast<const char*>(name);
  for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "SwiftShader"})
    if (SDL_strstr(text, cpu)) return true;
  return false;
}

// The GPU where there is one; else SDL's software renderer, drawing into a window surface
// of its own rather than one that SDL would upload through GL every frame.
// SDL_RENDER_DRIVER still chooses, as SDL's own hint.
// No vsync: the stage paces its own frames at the frame interval, whatever the screen's rate.
RendererHandle makeRenderer(SDL_Window* window) {
  const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool softwareAsked = asked && SDL_strcasecmp(asked, "software") == 0;
  if (!softwareAsked) {
    RendererHandle renderer(SDL_CreateRenderer(window, -1, 0));
    if (renderer && ((asked && *asked) || !drawsOnTheCpu(renderer.get()))) return renderer;
    if (!renderer && asked && *asked) return renderer;
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  return RendererHandle(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

}  // namespace

bool Window::open(const std::string& title, int width, int height, std::string& error) {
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
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  return Viewport(design, w, h);
}

eng::Vec2 Window::windowToOutput(int x, int y) const {
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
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
  const SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32));
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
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
