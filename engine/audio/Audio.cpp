/*
 * Turns the sound names the game asks for into files and hands them to the backend when one is
 * set. Plays and stops are logged before the file is looked up, so the EventLog shows the request
 * even if no file exists. Starting music also stores its loop flag, start time and length, and
 * isBackgroundMusicPlaying works from these when there is no backend. The length comes from
 * walking the chunks of the WAV file.
 */
#include "engine/audio/Audio.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/DeviceClock.h"
#include "engine/base/EventLog.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace eng {
namespace {
// Assembles the value byte by byte, so the host's byte order doesn't matter. Each byte is widened
// first because shifting a promoted int of 128 or more by 24 would overflow.
uint32_t little32(const unsigned char* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
}  // namespace

Audio& Audio::shared() {
  static Audio instance;
  return instance;
}

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) { backend_ = std::move(backend); }

std::string Audio::resolve(const std::string& name) {
  const FileUtils& files = FileUtils::shared();
  std::string path = files.fullPathForFilename(name);
  if (!path.empty()) return path;
  return files.fullPathForFilename(std::filesystem::path(name).replace_extension(".wav").string());
}

void Audio::preloadEffect(const std::string& name) {
  const std::string path = resolve(name);
  if (path.empty()) log("sound not found: %s", name.c_str());
  if (backend_ && !path.empty()) backend_->preloadEffect(path);
}

void Audio::playEffect(const std::string& name) {
  EventLog::shared().record("sound", {{"name", name}});
  const std::string path = resolve(name);
  if (backend_ && !path.empty()) backend_->playEffect(path);
}

void Audio::preloadBackgroundMusic(const std::string& name) {
  const std::string path = resolve(name);
  if (path.empty()) log("music not found: %s", name.c_str());
  if (backend_ && !path.empty()) backend_->preloadMusic(path);
}

void Audio::playBackgroundMusic(const std::string& name, bool loop) {
  EventLog::shared().record("music", {{"name", name}, {"loop", loop}});
  const std::string path = resolve(name);
  musicName_ = name;
  musicLoop_ = loop;
  musicOn_ = true;
  musicStartedAt_ = DeviceClock::now();
  // A missing file or one that isn't a readable WAV gives 0, which isBackgroundMusicPlaying takes
  // as playing until stopped.
  musicLength_ = path.empty() ? 0 : wavDurationSeconds(path);
  if (backend_ && !path.empty()) backend_->playMusic(path, loop);
}

void Audio::stopBackgroundMusic() {
  EventLog::shared().record("music_stop", {{"name", musicName_}});
  musicOn_ = false;
  if (backend_) backend_->stopMusic();
}

bool Audio::isBackgroundMusicPlaying() const {
  if (backend_) return backend_->isMusicPlaying();
  if (!musicOn_) return false;
  if (musicLoop_ || musicLength_ <= 0) return true;
  return DeviceClock::now() - musicStartedAt_ < musicLength_;
}

double wavDurationSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    return 0;
  }
  uint32_t byteRate = 0;
  unsigned char chunk[8];
  while (in.read(reinterpret_cast<char*>(chunk), 8)) {
    const uint32_t size = little32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      if (!in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
      // Bytes 8 to 11 of the format chunk hold the average bytes per second.
      byteRate = little32(fmt + 8);
      // Skips what is left of the chunk plus the pad byte that follows an odd size: 18 skips 2
      // more bytes, 16 skips none.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // 176400 data bytes at 88200 bytes per second last 2 seconds. A data chunk met before any
      // format chunk gives 0.
      return byteRate > 0 ? static_cast<double>(size) / byteRate : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

}  // namespace eng
