#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Sound effects and the one background-music channel. Names are the ones the game asks
// for ("click2.mp3"); the file is that name through FileUtils, else the same stem with
// ".wav". Every effect and music start / stop is recorded in the EventLog, with or without
// a backend.
class Audio {
 public:
  static Audio& shared();

  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend* getBackend() const { return backend_.get(); }

  void preloadEffect(const std::string& name);
  void playEffect(const std::string& name);
  void preloadBackgroundMusic(const std::string& name);
  void playBackgroundMusic(const std::string& name, bool loop = false);
  void stopBackgroundMusic();
  // With a backend, what it says. Without one: looping music until stopped; music played
  // once until its length (read from the WAV header) has passed on the device clock.
  bool isBackgroundMusicPlaying() const;
  const std::string& currentMusic() const { return musicName_; }

  // The file a sound name resolves to, or "" when there is none.
  static std::string resolve(const std::string& name);

 private:
  std::unique_ptr<AudioBackend> backend_;
  std::string musicName_;
  bool musicLoop_ = false;
  bool musicOn_ = false;
  double musicStartedAt_ = 0;
  double musicLength_ = 0;
};

// Length in seconds of a PCM WAV file; 0 when it cannot be read.
double wavDurationSeconds(const std::string& path);

}  // namespace eng
