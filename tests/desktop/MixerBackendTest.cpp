// Sound through SDL2_mixer on SDL's silent audio device.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "stages/desktop/MixerBackend.h"

namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own order:
// 0x1234 is written as 34 12.
void put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v & 0xffff));
  put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM tone of the given length.
void writeWav(const std::string& path, double seconds) {
  // At 8000 samples a second, 0.2 seconds makes 1600 samples, or 3200 bytes of sound.
  const uint32_t rate = 8000, samples = static_cast<uint32_t>(rate * seconds);
  std::ofstream out(path, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts all that follows it: 4 bytes for WAVE, 24 for the format chunk, 8 for the
  // data header, then two bytes a sample.
  put32(out, 36 + samples * 2);
  out << "WAVEfmt ";
  put32(out, 16);
  put16(out, 1);
  put16(out, 1);
  put32(out, rate);
  put32(out, rate * 2);
  put16(out, 2);
  put16(out, 16);
  out << "data";
  put32(out, samples * 2);
  // A square wave: 20 samples high and 20 low, which is 200 cycles a second at this rate.
  for (uint32_t i = 0; i < samples; ++i) put16(out, static_cast<uint16_t>((i % 40) < 20 ? 6000 : -6000));
}

class MixerBackendTest : public testing::Test {
 protected:
  void SetUp() override {
    // Must be set before the mixer opens the audio device; the dummy driver lets the tests run on
    // machines without sound.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The process id keeps test processes that run at the same time out of each other's files.
    dir = std::filesystem::path(testing::TempDir()) / ("mixer_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string error;
    mixer = desktop::MixerBackend::open(error);
    ASSERT_TRUE(mixer) << error;
  }
  void TearDown() override {
    // Closed before the folder goes, so no sound is still in use when its file is deleted.
    mixer.reset();
    std::filesystem::remove_all(dir);
  }
  std::string file(const char* name) const { return (dir / name).string(); }

  std::filesystem::path dir;
  std::unique_ptr<desktop::MixerBackend> mixer;
};

TEST_F(MixerBackendTest, MusicLoopsUntilStoppedAndEffectsPlayAlongside) {
  writeWav(file("loop.wav"), 0.2);
  writeWav(file("click.wav"), 0.05);
  mixer->preloadMusic(file("loop.wav"));
  mixer->playMusic(file("loop.wav"), true);
  mixer->playEffect(file("click.wav"));
  mixer->playEffect(file("click.wav"));
  // Half a second is two and a half rounds of the 0.2 second tune.
  SDL_Delay(500);  // longer than the tune: a loop is still playing
  EXPECT_TRUE(mixer->isMusicPlaying());
  mixer->stopMusic();
  EXPECT_FALSE(mixer->isMusicPlaying());
}

TEST_F(MixerBackendTest, MusicPlayedOnceEnds) {
  writeWav(file("once.wav"), 0.1);
  mixer->playMusic(file("once.wav"), false);
  EXPECT_TRUE(mixer->isMusicPlaying());
  // Waits for the end in steps of 20 ms, for about two seconds at least before giving up, so a
  // slow machine does not fail the test.
  for (int i = 0; i < 100 && mixer->isMusicPlaying(); ++i) SDL_Delay(20);
  EXPECT_FALSE(mixer->isMusicPlaying());
}

// A sound file that is missing or not a sound is skipped; the game goes on in silence.
TEST_F(MixerBackendTest, UnreadableSoundsAreSkipped) {
  // Starts like a WAV file but has no valid chunks. The temporary stream closes at the end of the
  // statement, so the text is on disk before it is loaded.
  std::ofstream(file("broken.wav")) << "RIFF not really";
  for (const std::string& path : {file("broken.wav"), file("missing.wav")}) {
    mixer->preloadEffect(path);
    mixer->playEffect(path);
    // The second play covers asking again for a sound that has already failed to load.
    mixer->playEffect(path);
    mixer->playMusic(path, true);
    EXPECT_FALSE(mixer->isMusicPlaying()) << path;
  }
}

}  // namespace
