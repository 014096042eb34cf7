/*
 * Opens SDL's audio device and plays effects and music from files, each loaded on first use and
 * kept by path until destruction. Preloading and playing share the same lookup, so a preload just
 * fills the cache early. Instances come only from open, after the device is ready, and the
 * destructor releases what open acquired.
 */
#include "stages/desktop/MixerBackend.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace desktop {

namespace {
constexpr int kChannels = 16;
}

std::unique_ptr<MixerBackend> MixerBackend::open(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    error = Mix_GetError();
    // No instance will exist to balance the audio start above, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  return std::unique_ptr<MixerBackend>(new MixerBackend());
}

MixerBackend::~MixerBackend() {
  // Playback stops before anything is freed, so no channel is still reading a chunk, and the mixer
  // closes only after its sounds are gone.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [path, c] : chunks_) Mix_FreeChunk(c);
  for (auto& [path, m] : music_) Mix_FreeMusic(m);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A file that fails to decode is remembered as nullptr so it is reported once.
Mix_Chunk* MixerBackend::chunk(const std::string& path) {
  const auto found = chunks_.find(path);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* c = Mix_LoadWAV(path.c_str());
  if (!c) eng::log("desktop: cannot decode sound %s: %s", path.c_str(), Mix_GetError());
  chunks_[path] = c;
  return c;
}

Mix_Music* MixerBackend::music(const std::string& path) {
  const auto found = music_.find(path);
  // A stored nullptr is returned as well, so a file that failed is not opened or logged again.
  if (found != music_.end()) return found->second;
  Mix_Music* m = Mix_LoadMUS(path.c_str());
  if (!m) eng::log("desktop: cannot decode music %s: %s", path.c_str(), Mix_GetError());
  music_[path] = m;
  return m;
}

void MixerBackend::preloadEffect(const std::string& path) { chunk(path); }

void MixerBackend::playEffect(const std::string& path) {
  // Channel -1 means the first free one; when all are busy the effect is simply dropped.
  if (Mix_Chunk* c = chunk(path)) Mix_PlayChannel(-1, c, 0);
}

void MixerBackend::preloadMusic(const std::string& path) { music(path); }

void MixerBackend::playMusic(const std::string& path, bool loop) {
  // Here the number counts plays, so 1 is once and -1 is endless, whereas the 0 in playEffect
  // counts repeats.
  if (Mix_Music* m = music(path)) Mix_PlayMusic(m, loop ? -1 : 1);
}

void MixerBackend::stopMusic() { Mix_HaltMusic(); }

bool MixerBackend::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

}  // namespace desktop
