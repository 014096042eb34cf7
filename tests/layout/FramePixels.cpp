/*
 * Answers which colour a named picture has at a fractional position, decoding image files with
 * cairo the first time they are needed. sample() asks find() for the frame, which locates it
 * through the sheet reader and has load() decode the file behind it. Both steps cache failures as
 * well as results, so a missing picture is tried once. Frames point into the image cache, whose
 * entries are never removed.
 */
#include "FramePixels.h"

#include <cairo.h>

#include <algorithm>

FramePixels::FramePixels(const std::string& assetRoot, const std::string& folder, float contentScale)
    : sheets_(assetRoot, folder, contentScale) {}

FramePixels::~FramePixels() = default;

const FramePixels::Image* FramePixels::load(const std::string& path) {
  if (const auto found = images_.find(path); found != images_.end()) return found->second.get();
  auto image = std::make_unique<Image>();
  cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) {
    cairo_surface_flush(surface);
    image->width = cairo_image_surface_get_width(surface);
    image->height = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Without an alpha channel the top byte of a cairo pixel is undefined, so such pictures count
    // as fully opaque.
    const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    image->pixels.resize(static_cast<size_t>(image->width) * static_cast<size_t>(image->height));
    for (int y = 0; y < image->height; ++y) {
      // Rows are found by stride, which may be wider than the pixels in them.
      const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
      for (int x = 0; x < image->width; ++x) {
        const uint32_t argb = row[x];
        const auto a = alpha ? static_cast<uint8_t>(argb >> 24) : uint8_t{255};
        // Cairo stores colours multiplied by alpha; this divides it out, rounding to nearest. A
        // stored 64 at alpha 128 gives (16320 + 64) / 128 = 128. Clear pixels become 0 to avoid
        // dividing by zero.
        const auto straight = [a](uint32_t c) {
          return static_cast<uint8_t>(a == 0 ? 0 : std::min<uint32_t>(255, ((c & 0xff) * 255 + a / 2) / a));
        };
        image->pixels[static_cast<size_t>(y) * static_cast<size_t>(image->width) + static_cast<size_t>(x)] = {
            straight(argb >> 16), straight(argb >> 8), straight(argb), a};
      }
    }
  } else {
    image.reset();
  }
  cairo_surface_destroy(surface);
  return (images_[path] = std::move(image)).get();
}

const FramePixels::Frame* FramePixels::find(const std::string& name) {
  if (const auto found = frames_.find(name); found != frames_.end())
    return found->second.image ? &found->second : nullptr;
  Frame frame;
  if (const auto place = sheets_.locate(name); place && (frame.image = load(place->path))) {
    // A loose picture has no place in a sheet, so its frame is the whole image.
    const eng::Rect r = place->at.value_or(
        eng::Rect(0, 0, static_cast<float>(frame.image->width), static_cast<float>(frame.image->height)));
    frame = {frame.image, r.minX(), r.minY(), r.size.width, r.size.height};
  }
  const Frame& stored = frames_[name] = frame;
  return stored.image ? &stored : nullptr;
}

bool FramePixels::sample(const std::string& name, float u, float v, Pixel& out) {
  const Frame* f = find(name);
  if (!f) return false;
  // The clamp holds to the image, not the frame: u = 1 in a sheet can read the neighbouring frame,
  // so callers stay just below 1.
  const int x = std::clamp(static_cast<int>(f->x + u * f->w), 0, f->image->width - 1);
  const int y = std::clamp(static_cast<int>(f->y + v * f->h), 0, f->image->height - 1);
  out = f->image->pixels[static_cast<size_t>(y) * static_cast<size_t>(f->image->width) + static_cast<size_t>(x)];
  return true;
}
