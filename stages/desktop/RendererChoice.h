#pragma once

#include <SDL.h>

#include "stages/desktop/SdlHandles.h"

namespace desktop {

// The window's renderer: the GPU where there is one; else SDL's software renderer, drawing
// into a window surface of its own rather than one that SDL would upload through GL every
// frame. SDL_RENDER_DRIVER still chooses, as SDL's own hint. Null when none can be made.
RendererHandle makeRenderer(SDL_Window* window);

}  // namespace desktop
