#pragma once

#include "engine/audio/AudioBackend.h"

namespace web {

// Sound through Web Audio (stages/web/shell/page.js): files are fetched and decoded once,
// and nothing sounds before the player's first touch unlocks the page's audio, as browsers
// require. Music asked for before that starts with the unlock.
class WebAudioBackend : public eng::AudioBackend {
 public:
  void preloadEffect(const std::string& path) override;
  void playEffect(const std::string& path) override;
  void preloadMusic(const std::string& path) override;
  void playMusic(const std::string& path, bool loop) override;
  void stopMusic() override;
  bool isMusicPlaying() const override;
};

}  // namespace web
