/*
 * Turns a sprite frame name into pixel colours: the name is located as an image path and a
 * rectangle, the image is decoded to RGBA, and a fractional position inside the rectangle picks
 * one pixel. Names and image files are each cached together with their failures, so a missing
 * picture is tried once and then stays unknown. Cached frames point into pictures this object
 * owns, and must not outlive it.
 */
#include "FramePictures.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstring>

namespace desktoptest {

void Picture::at(int x, int y, Rgb& rgb, int& alpha) const {
  x = std::clamp(x, 0, width - 1);
  y = std::clamp(y, 0, height - 1);
  const size_t i = (static_cast<size_t>(y) * width + x) * 4;
  rgb = {rgba[i], rgba[i + 1], rgba[i + 2]};
  alpha = rgba[i + 3];
}

FramePictures::FramePictures(const std::string& assetRoot, const std::string& folder, float contentScale)
    : sheets_(assetRoot, folder, contentScale) {}

// The surface is first converted to RGBA32, so the bytes lie in the order R, G, B, A whatever the
// file's own format was.
bool readPicture(const std::string& path, Picture& out) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return false;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return false;
  out.width = s->w;
  out.height = s->h;
  out.rgba.resize(static_cast<size_t>(s->w) * s->h * 4);
  for (int y = 0; y < s->h; ++y) {
    // Rows are copied one at a time because a surface's pitch may be wider than its pixels, while
    // the target is packed at four bytes a pixel.
    std::memcpy(&out.rgba[static_cast<size_t>(y) * s->w * 4], static_cast<uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  }
  SDL_FreeSurface(s);
  return true;
}

const Picture* FramePictures::load(const std::string& path) {
  auto found = pictures_.find(path);
  if (found != pictures_.end()) return found->second.get();
  auto picture = std::make_unique<Picture>();
  // A failed decode leaves a null entry in the map, which the next call finds and returns without
  // opening the file again.
  if (!readPicture(path, *picture)) picture.reset();
  return (pictures_[path] = std::move(picture)).get();
}

const FramePictures::Frame* FramePictures::find(const std::string& name) {
  auto found = frames_.find(name);
  if (found != frames_.end()) return found->second.picture ? &found->second : nullptr;
  Frame frame;
  if (const auto place = sheets_.locate(name); place && (frame.picture = load(place->path))) {
    // A place without a rectangle is a loose picture, whose frame is the whole image.
    const eng::Rect r = place->at.value_or(
        eng::Rect(0, 0, static_cast<float>(frame.picture->width), static_cast<float>(frame.picture->height)));
    frame = {frame.picture, r.minX(), r.minY(), r.size.width, r.size.height};
  }
  const Frame& stored = frames_[name] = frame;
  return stored.picture ? &stored : nullptr;
}

bool FramePictures::sample(const std::string& name, float u, float v, Rgb& rgb, int& alpha) {
  const Frame* f = find(name);
  if (!f) return false;
  // Truncation picks the pixel: u = 0.5 in a frame 40 wide that starts at x = 10 reads column 30.
  f->picture->at(static_cast<int>(f->x + u * f->w), static_cast<int>(f->y + v * f->h), rgb, alpha);
  return true;
}

float FramePictures::aspect(const std::string& name) {
  const Frame* f = find(name);
  return f && f->h > 0 ? f->w / f->h : 0;
}

}  // namespace desktoptest
