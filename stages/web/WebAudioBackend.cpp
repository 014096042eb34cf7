#include "stages/web/WebAudioBackend.h"

#include <emscripten.h>

#include "stages/web/TextureBank.h"

namespace web {

namespace {
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_audio_preload, (const char* url), { Module.hogAudio.preload(UTF8ToString(url)); });
// clang-format on
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_audio_effect, (const char* url), { Module.hogAudio.effect(UTF8ToString(url)); });
// clang-format on
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_audio_music, (const char* url, int loop), { Module.hogAudio.music(UTF8ToString(url), !!loop); });
// clang-format on
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_audio_stop_music, (), { Module.hogAudio.stopMusic(); });
// clang-format on
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(int, hog_audio_music_playing, (), { return Module.hogAudio.musicPlaying() ? 1 : 0; });
// clang-format on
}  // namespace

void WebAudioBackend::preloadEffect(const std::string& path) { hog_audio_preload(assetUrl(path).c_str()); }
void WebAudioBackend::playEffect(const std::string& path) { hog_audio_effect(assetUrl(path).c_str()); }
void WebAudioBackend::preloadMusic(const std::string& path) { hog_audio_preload(assetUrl(path).c_str()); }
void WebAudioBackend::playMusic(const std::string& path, bool loop) {
  hog_audio_music(assetUrl(path).c_str(), loop ? 1 : 0);
}
void WebAudioBackend::stopMusic() { hog_audio_stop_music(); }
bool WebAudioBackend::isMusicPlaying() const { return hog_audio_music_playing() != 0; }

}  // namespace web
