#include "stages/web/TextureBank.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "engine/sprite/Texture.h"

namespace web {

namespace {

// Fetched and decoded off the main thread by the browser; the page keeps each texture's
// state (0 on its way, 1 holding the picture, -1 could not be had) until it is forgotten.
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_texture_fetch, (GLuint texture, const char* url), {
  Module.hogPictures.load(texture, UTF8ToString(url));
});
// clang-format on
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(int, hog_texture_state, (GLuint texture), { return Module.hogPictures.state(texture); });
// clang-format on
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(void, hog_texture_forget, (GLuint texture), { Module.hogPictures.forget(texture); });
// clang-format on
// The packager's inked part of a picture, in texels; false when it named none.
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(int, hog_texture_inked, (const char* url, int* out), {
  const part = Module.hogPictures.inked(UTF8ToString(url));
  if (!part) return 0;
  HEAP32.set(part, out >> 2);
  return 1;
});
// clang-format on
// The frames a sheet's start-up cut holds, in texels, four ints each, up to `most`; how many.
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(int, hog_texture_cut, (const char* url, int* out, int most), {
  const parts = Module.hogPictures.cut(UTF8ToString(url)).slice(0, most);
  parts.forEach((part, i) => HEAP32.set(part, (out >> 2) + i * 4));
  return parts.length;
});
// clang-format on

// A cut holds a few frames: the start-up scene's of one sheet.
constexpr int kMostCutParts = 64;

std::vector<eng::Rect> cutShares(const std::string& url, float w, float h) {
  std::vector<int> parts(kMostCutParts * 4);
  const int count = hog_texture_cut(url.c_str(), parts.data(), kMostCutParts);
  std::vector<eng::Rect> shares;
  for (int i = 0; i < count && w > 0 && h > 0; ++i) {
    const int* p = &parts[static_cast<size_t>(i) * 4];
    shares.emplace_back(p[0] / w, p[1] / h, (p[2] - p[0]) / w, (p[3] - p[1]) / h);
  }
  return shares;
}
// The body is JavaScript, which clang-format would misread.
// clang-format off
EM_JS(int, hog_texture_opaque, (const char* url), { return Module.hogPictures.opaque(UTF8ToString(url)) ? 1 : 0; });
// clang-format on

eng::Rect inkedShare(const eng::Texture& texture, const std::string& url) {
  int part[4] = {0, 0, 0, 0};
  const float w = static_cast<float>(texture.getPixelsWide()), h = static_cast<float>(texture.getPixelsHigh());
  if (w <= 0 || h <= 0 || !hog_texture_inked(url.c_str(), part)) return {0, 0, 1, 1};
  return {part[0] / w, part[1] / h, (part[2] - part[0]) / w, (part[3] - part[1]) / h};
}

void clampAndSmooth() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

int hundredths(float v) { return static_cast<int>(std::lround(v * 100)); }

}  // namespace

TextureBank::Picture::~Picture() {
  hog_texture_forget(texture);
  glDeleteTextures(1, &texture);
}

int TextureBank::Picture::poll() {
  if (!onItsWay()) return state;
  const int was = state;
  state = hog_texture_state(texture);
  if (was == 0 && (state == 2 || state == 3)) cut = cutShares(url, pixels.width, pixels.height);
  return state;
}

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
    pending_.push_back(picture);
    picture->url = assetUrl(texture.getPath());
    picture->pixels = {static_cast<float>(texture.getPixelsWide()), static_cast<float>(texture.getPixelsHigh())};
    picture->inked = inkedShare(texture, picture->url);
    picture->opaque = hog_texture_opaque(picture->url.c_str()) != 0;
    // A picture is fetched once: the page keeps its texture written.
    hog_texture_fetch(picture->texture, picture->url.c_str());
  }
  return picture->poll() > 0 ? picture->texture : 0;
}

bool TextureBank::shows(const eng::Texture& texture, const eng::DrawQuad& quad) {
  const auto picture = std::static_pointer_cast<Picture>(texture.getRendererData());
  if (!picture || picture->state == 1) return picture != nullptr;
  return std::any_of(picture->cut.begin(), picture->cut.end(),
                     [&](const eng::Rect& part) { return eng::showsOnlyTexturePart(quad, part); });
}

eng::Rect TextureBank::inkedPart(const eng::Texture& texture) {
  const auto picture = std::static_pointer_cast<Picture>(texture.getRendererData());
  return picture ? picture->inked : eng::Rect{0, 0, 1, 1};
}

int TextureBank::holding(const eng::Texture& texture) {
  const auto picture = std::static_pointer_cast<Picture>(texture.getRendererData());
  return picture ? picture->state : 0;
}

bool TextureBank::isOpaque(const eng::Texture& texture) {
  const auto picture = std::static_pointer_cast<Picture>(texture.getRendererData());
  return picture && picture->opaque;
}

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
  // Arrived, failed, or no longer wanted by any texture: no longer on its way.
  std::erase_if(pending_, [](const std::weak_ptr<Picture>& p) {
    const auto picture = p.lock();
    if (!picture) return true;
    picture->poll();
    return !picture->onItsWay();
  });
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
