#pragma once

#include <string>

namespace eng {

// What plays sound on a device. Paths are resolved files; the headless stage has none.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void preloadEffect(const std::string& path) = 0;
  virtual void playEffect(const std::string& path) = 0;
  virtual void preloadMusic(const std::string& path) = 0;
  virtual void playMusic(const std::string& path, bool loop) = 0;
  virtual void stopMusic() = 0;
  virtual bool isMusicPlaying() const = 0;
};

}  // namespace eng
