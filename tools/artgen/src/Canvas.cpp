/*
 * Holds a cairo image surface and a context for drawing on it, and saves the result as PNG at its
 * own size or resized. Drawing uses design units, which the constructor's scale maps to pixels.
 * Both save methods flush the surface and go through writeFileAtomically, so a failed write throws
 * and leaves no partial file under the real name.
 */
#include "Canvas.h"

#include "AtomicFile.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

void writeSurface(cairo_surface_t* surface, const std::filesystem::path& path) {
    writeFileAtomically(path, [surface](const std::filesystem::path& tmp) {
        const cairo_status_t status = cairo_surface_write_to_png(surface, tmp.c_str());
        if (status != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + tmp.string() + ": " + cairo_status_to_string(status));
    });
}

} // namespace

Canvas::Canvas(int designWidth, int designHeight, int scale)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, designWidth * scale, designHeight * scale)),
      cr_(cairo_create(surface_)) {
    // Cairo reports a failed creation through the status and does not return null.
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(designWidth) + "x" + std::to_string(designHeight) +
                                 " surface");
    // A 72 x 60 canvas at scale 2 has 144 x 120 pixels but is still drawn in 72 x 60 coordinates.
    cairo_scale(cr_, scale, scale);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

int Canvas::pixelWidth() const { return cairo_image_surface_get_width(surface_); }
int Canvas::pixelHeight() const { return cairo_image_surface_get_height(surface_); }

void Canvas::writePng(const std::filesystem::path& path) const {
    cairo_surface_flush(surface_);
    writeSurface(surface_, path);
}

void Canvas::writeScaledPng(const std::filesystem::path& path, double factor) const {
    cairo_surface_flush(surface_);
    // Rounds to the nearest pixel: 75 by 0.5 gives 37.5 and so 38. Neither side falls below 1.
    const int width = std::max(1, static_cast<int>(pixelWidth() * factor + 0.5));
    const int height = std::max(1, static_cast<int>(pixelHeight() * factor + 0.5));
    // Freed even when writeSurface throws.
    const std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> scaled(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), cairo_surface_destroy);
    cairo_t* cr = cairo_create(scaled.get());
    cairo_scale(cr, factor, factor);
    cairo_set_source_surface(cr, surface_, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(scaled.get());
    writeSurface(scaled.get(), path);
}

} // namespace artgen
