#pragma once
#include "PigLook.h"

#include <cairo.h>

namespace artgen {

// Frames of every pig picture: 1 standing, 2-3 eating, 4-5 walking, 6 asleep, 7 from behind.
inline constexpr int kPigFrames = 7;

// Draws one frame of a pig look into a canvas of the given design size, facing left
// (the game mirrors the picture when the pig walks right).
void paintPig(cairo_t* cr, const PigLook& look, int frame, double width, double height);

} // namespace artgen
