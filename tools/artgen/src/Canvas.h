#pragma once
#include <cairo.h>

#include <filesystem>

namespace artgen {

// An ARGB surface of a design size at a content scale; drawing happens in design points.
class Canvas {
public:
    Canvas(int designWidth, int designHeight, int scale);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    cairo_surface_t* surface() const { return surface_; }
    int pixelWidth() const;
    int pixelHeight() const;
    void writePng(const std::filesystem::path& path) const;
    // The picture shrunk (or grown) by `factor`, smoothly filtered.
    void writeScaledPng(const std::filesystem::path& path, double factor) const;

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

} // namespace artgen
