#pragma once
#include "PigLook.h"

#include <cairo.h>

namespace artgen {

// Accessories worn on the head, drawn in head coordinates (head centre at 0,0, radius ~0.52).
void paintHeadAccessory(cairo_t* cr, Accessory a, const Color& accent, double lw);
// Accessories worn on the body or held, drawn in body coordinates (ground at y = 0.95).
void paintBodyAccessory(cairo_t* cr, Accessory a, const Color& accent, double lw);
// Head accessories seen from behind, drawn on top of the back view.
void paintBackAccessory(cairo_t* cr, Accessory a, const Color& accent, double lw);

bool isBodyAccessory(Accessory a);

} // namespace artgen
