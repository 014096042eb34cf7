/*
 * Builds cairo paths and paints them. The shape builders add one closed sub-path and draw nothing,
 * so a caller can combine several shapes before painting them together. fillVertical keeps the
 * path so that an outline can follow, while fillStroke uses it up. strokeLine and gloss build and
 * paint in one call. Line width, join and cap set here stay on the context afterwards.
 */
#include "Shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen::shapes {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Caps the radius at half the shorter side so that corners cannot overlap: w 10, h 40, r 8
    // gives r 5.
    r = std::min({r, w / 2, h / 2});
    const double pi = std::numbers::pi;
    cairo_new_sub_path(cr);
    // cairo_arc draws the straight edge from the end of the previous corner, so the corners must
    // stay in clockwise order.
    cairo_arc(cr, x + w - r, y + r, r, -pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, pi / 2, pi);
    cairo_arc(cr, x + r, y + r, r, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    // A zero scale would put the cairo context into an error state.
    if (rx <= 0 || ry <= 0) return;
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    cairo_close_path(cr);
    // The path survives the restore, but the scale does not, so a later stroke has even width.
    cairo_restore(cr);
}

void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    const double step = std::numbers::pi / points;
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Even vertices are tips and odd ones notches; five points give ten vertices 36 degrees
        // apart, the first straight up.
        const double r = (i % 2 == 0) ? outer : inner;
        const double a = -std::numbers::pi / 2 + i * step;
        const double x = cx + r * std::cos(a);
        const double y = cy + r * std::sin(a);
        if (i == 0)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}

void heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    // Starts at the bottom tip, rises along the left lobe to the notch, then mirrors it back down.
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 1.0, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 1.0, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}

void fillStroke(cairo_t* cr, const Color& fill, const Color& stroke, double lineWidth) {
    fill.use(cr);
    if (lineWidth <= 0) {
        cairo_fill(cr);
        return;
    }
    // The stroke is painted over the fill and covers its edge by half the line width.
    cairo_fill_preserve(cr);
    stroke.use(cr);
    cairo_set_line_width(cr, lineWidth);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    // Drops only the local reference; the context holds its own.
    cairo_pattern_destroy(p);
}

void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c, double w) {
    c.use(cr);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Expects an empty current path, as anything already in it is stroked too.
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void gloss(cairo_t* cr, double x, double y, double w, double h, double r) {
    // h 40 gives an inset of 3.2, while h 10 gives the minimum 1.5.
    const double inset = std::max(1.5, h * 0.08);
    roundedRect(cr, x + inset, y + inset, w - 2 * inset, h * 0.45, r * 0.8);
    fillVertical(cr, y, y + h * 0.5, Color{1, 1, 1, 0.55}, Color{1, 1, 1, 0.05});
    // fillVertical preserved the path, which would otherwise join the next shape.
    cairo_new_path(cr);
}

} // namespace artgen::shapes
