#include "stages/desktop/RendererChoice.h"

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

}  // namespace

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

}  // namespace desktop
