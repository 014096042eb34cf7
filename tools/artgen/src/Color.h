/*
 * Keeps a colour as four doubles and derives new ones by value, leaving the original unchanged, so
 * calls chain, as in hex(...).shade(0.5), until use() makes the result the cairo context's source.
 */
#pragma once
#include <cairo.h>
#include <cstdint>

namespace artgen {

// A colour with components in 0..1.
struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    static constexpr Color hex(std::uint32_t rgb, double alpha = 1.0) {
        // 0xff8000 gives r = 1, g = 128/255 (about 0.5) and b = 0.
        return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
    }
    // factor < 1 darkens, > 1 lightens toward white.
    constexpr Color shade(double factor) const {
        if (factor <= 1.0) return {r * factor, g * factor, b * factor, a};
        // shade(1.3) covers 30% of the way to white: a component of 0.5 becomes 0.65, and 1 stays
        // 1.
        const double t = factor - 1.0;
        return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
    }
    constexpr Color withAlpha(double alpha) const { return {r, g, b, alpha}; }
    constexpr Color mix(const Color& o, double t) const {
        return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
    }
    constexpr Color grey() const {
        const double l = 0.3 * r + 0.59 * g + 0.11 * b;
        return {l, l, l, a};
    }
    void use(cairo_t* cr) const { cairo_set_source_rgba(cr, r, g, b, a); }
};

} // namespace artgen
