#include "Canvas.h"

#include "AtomicFile.h"

#include <stdexcept>
#include <string>

namespace artgen {

Canvas::Canvas(int designWidth, int designHeight, int scale)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, designWidth * scale, designHeight * scale)),
      cr_(cairo_create(surface_)) {
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("cannot create a " + std::to_string(designWidth) + "x" +
                                 std::to_string(designHeight) + " surface");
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
    writeFileAtomically(path, [this](const std::filesystem::path& tmp) {
        const cairo_status_t status = cairo_surface_write_to_png(surface_, tmp.c_str());
        if (status != CAIRO_STATUS_SUCCESS)
            throw std::runtime_error("cannot write " + tmp.string() + ": " + cairo_status_to_string(status));
    });
}

}  // namespace artgen
