#pragma once
#include "Color.h"

#include <cairo.h>

namespace artgen::shapes {

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void star(cairo_t* cr, double cx, double cy, double outer, double inner, int points = 5);
void heart(cairo_t* cr, double cx, double cy, double size);

// Fills the current path, then strokes it (lineWidth 0 = no stroke); the path is consumed.
void fillStroke(cairo_t* cr, const Color& fill, const Color& stroke, double lineWidth);
// Vertical two-colour gradient fill of the current path, preserved.
void fillVertical(cairo_t* cr, double y0, double y1, const Color& top, const Color& bottom);
void strokeLine(cairo_t* cr, double x0, double y0, double x1, double y1, const Color& c, double w);

// A soft white highlight over the upper half of a rounded box.
void gloss(cairo_t* cr, double x, double y, double w, double h, double r);

} // namespace artgen::shapes
