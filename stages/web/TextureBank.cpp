#include "stages/web/TextureBank.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/sprite/Texture.h"

namespace web {

namespace {

// Fetched and decoded off the main thread by the browser; the state word turns 1 when the
// texture holds the picture, -1 when it could not be had.
EM_JS(void, hog_texture_fetch, (GLuint texture, const char* url, int* state), {
  Module.hogPictures.load(GL.textures[texture], UTF8ToString(url), (ok) => { HEAP32[state >> 2] = ok ? 1 : -1; });
});

struct Picture {
  GLuint texture = 0;
  int state = 0;
  ~Picture() {
    if (texture) glDeleteTextures(1, &texture);
  }
};

void clampAndSmooth() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

int hundredths(float v) { return static_cast<int>(std::lround(v * 100)); }

}  // namespace

std::string assetUrl(const std::string& path) {
  // The packaged folder sits at the file system's root and beside the page alike.
  return path.empty() || path.front() != '/' ? path : path.substr(1);
}

GLuint TextureBank::picture(eng::Texture& texture) {
  auto picture = std::static_pointer_cast<Picture>(texture.getRendererData());
  if (!picture) {
    picture = std::make_shared<Picture>();
    glGenTextures(1, &picture->texture);
    glBindTexture(GL_TEXTURE_2D, picture->texture);
    clampAndSmooth();
    texture.setRendererData(picture);
    ++loading_;
    hog_texture_fetch(picture->texture, assetUrl(texture.getPath()).c_str(), &picture->state);
  }
  if (picture->state == 0) return 0;
  if (picture->state != 2) {
    // Counted once, the first time it is seen arrived (or failed).
    --loading_;
    if (picture->state < 0) picture->state = -2;
    else picture->state = 2;
  }
  return picture->state == 2 ? picture->texture : 0;
}

int TextureBank::loading() const { return loading_; }

bool TextureBank::LabelKey::operator<(const LabelKey& o) const {
  if (style < o.style) return true;
  if (o.style < style) return false;
  return std::tie(boxWidth, boxHeight, scaleStep) < std::tie(o.boxWidth, o.boxHeight, o.scaleStep);
}

GLuint TextureBank::label(const eng::TextStyle& style, const eng::Size& box, float pixelsPerPoint) {
  if (style.text.empty()) return 0;
  // Quarter-pixel steps: a window being resized does not rasterise every frame anew.
  const int step = std::clamp(static_cast<int>(std::lround(pixelsPerPoint * 4)), 1, 64);
  const LabelKey key{style, hundredths(box.width), hundredths(box.height), step};
  auto found = labels_.find(key);
  if (found == labels_.end()) {
    const eng::RgbaImage image = eng::TextLayout::render(style, eng::colors::kWhite, step / 4.0f, box);
    if (image.width <= 0 || image.height <= 0) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    clampAndSmooth();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    found = labels_.emplace(key, LabelEntry{texture, frame_}).first;
  }
  found->second.lastUsed = frame_;
  return found->second.texture;
}

void TextureBank::endFrame() {
  ++frame_;
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      glDeleteTextures(1, &it->second.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace web
