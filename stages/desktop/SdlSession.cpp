#include "stages/desktop/SdlSession.h"

#include <SDL.h>
#include <SDL_image.h>

namespace desktop {

bool SdlSession::start(std::string& error) {
  // Smooth scaling of pictures, and the input method's own window for composing Japanese.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    error = std::string("cannot start SDL (is there a display?): ") + SDL_GetError();
    return false;
  }
  sdl_ = true;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) {
    error = std::string("cannot start PNG decoding: ") + IMG_GetError();
    return false;
  }
  image_ = true;
  return true;
}

SdlSession::~SdlSession() {
  if (image_) IMG_Quit();
  if (sdl_) SDL_Quit();
}

}  // namespace desktop
