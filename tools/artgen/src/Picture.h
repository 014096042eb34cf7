#pragma once
#include <cairo.h>

#include <functional>
#include <string>

namespace artgen {

// One named picture: its design size, where it is published and how to draw it.
struct Picture {
    std::string name; // exactly as the game asks for it, e.g. "pig001_1.png"
    int width = 0;    // design points
    int height = 0;
    std::string sheet;                  // sprite sheet holding it ("pigs.plist"), empty for a standalone file
    std::function<void(cairo_t*)> draw; // draws in design points onto a clear canvas
};

} // namespace artgen
