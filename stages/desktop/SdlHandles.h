/*
 * Lets unique_ptr free SDL objects with SDL's own calls, which it makes only for a handle that is
 * not null.
 */
#pragma once

#include <SDL.h>

#include <memory>

namespace desktop {

// Owning handles for the SDL objects the stage keeps.
struct SdlWindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
// Frees the renderer's textures too, so none may be destroyed after it.
struct SdlRendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlSurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlWindowDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlRendererDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlSurfaceDeleter>;

}  // namespace desktop
