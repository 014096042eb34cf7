#pragma once
#include "Color.h"

#include <cairo.h>

#include <string>

namespace artgen::ui {

// Button looks; the game's images come in a resting, a pressed and a locked state.
enum class State { Normal, Pressed, Locked };

struct Tone {
    Color face;
    Color edge;
    Color text;
};

inline const Tone kGreen{Color::hex(0x6cc04a), Color::hex(0x2f7a1f), Color::hex(0xffffff)};
inline const Tone kRed{Color::hex(0xf06a5a), Color::hex(0xa3281c), Color::hex(0xffffff)};
inline const Tone kBlue{Color::hex(0x52a8e8), Color::hex(0x1f5f99), Color::hex(0xffffff)};
inline const Tone kOrange{Color::hex(0xf7a53a), Color::hex(0xa85e0a), Color::hex(0xffffff)};
inline const Tone kPink{Color::hex(0xf78fb0), Color::hex(0xb0466a), Color::hex(0xffffff)};
inline const Tone kYellow{Color::hex(0xf7d24a), Color::hex(0xa0800a), Color::hex(0x5a3a00)};
inline const Tone kBrown{Color::hex(0xb07a4a), Color::hex(0x5e3a1a), Color::hex(0xffffff)};
inline const Tone kCream{Color::hex(0xfff4dc), Color::hex(0x9a6a3a), Color::hex(0x5a2a0a)};
inline const Tone kPurple{Color::hex(0xa77ad8), Color::hex(0x5a3090), Color::hex(0xffffff)};
inline const Tone kGrey{Color::hex(0xb8b8b8), Color::hex(0x6a6a6a), Color::hex(0xf4f4f4)};

// A rounded, glossy button filling w x h with its label; pressed sinks and darkens, locked greys out.
void button(cairo_t* cr, double w, double h, const Tone& tone, State state, const std::string& label, double fontSize);
// A wide menu bar: button plus an optional sub line under the title.
void menuBar(cairo_t* cr, double w, double h, const Tone& tone, State state, const std::string& title,
             const std::string& sub);
// A title ribbon across a sub-page.
void titleBar(cairo_t* cr, double w, double h, const Tone& tone, State state, const std::string& label);
// A ribbon banner with folded tails.
void ribbon(cairo_t* cr, double w, double h, const Color& colour, const std::string& label, double fontSize);
// A tilted rubber-stamp mark.
void stamp(cairo_t* cr, double w, double h, const Color& colour, const std::string& label, double fontSize);
// A popup frame: cream paper with a wooden border.
void panel(cairo_t* cr, double w, double h, const Color& paper, const Color& border);
// A plate for a counter the game writes over its middle; iconWidth leaves room on the left.
void plate(cairo_t* cr, double w, double h, const Color& colour, double iconWidth);
// A round icon button face (arrows, close buttons).
void roundFace(cairo_t* cr, double cx, double cy, double r, const Tone& tone, State state);

} // namespace artgen::ui
