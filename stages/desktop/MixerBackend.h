#pragma once

#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace desktop {

// Plays the engine's sounds through SDL2_mixer: effects from a cache of decoded chunks,
// the one music channel streamed. Whether a sound should play at all is the game's call.
class MixerBackend : public eng::AudioBackend {
 public:
  // nullptr (and the reason in `error`) when no audio device can be opened.
  static std::unique_ptr<MixerBackend> open(std::string& error);
  ~MixerBackend() override;
  MixerBackend(const MixerBackend&) = delete;
  MixerBackend& operator=(const MixerBackend&) = delete;

  void preloadEffect(const std::string& path) override;
  void playEffect(const std::string& path) override;
  void preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  bool isMusicPlaying() const override;

 private:
  MixerBackend() = default;
  Mix_Chunk* chunk(const std::string& path);
  Mix_Music* music(const std::string& path);

  std::map<std::string, Mix_Chunk*> chunks_;
  std::map<std::string, Mix_Music*> music_;
};

}  // namespace desktop
