/*
 * Draws hats, eyewear, neckwear and held props as cairo figures in unit-sized coordinates, with y
 * growing downward. Three entry points serve the head from the side, the body, and the head from
 * behind; each switches on the accessory and mostly hands over to a helper that builds paths and
 * paints them. Later shapes cover earlier ones, so the order inside a helper is part of the
 * drawing. The helpers keep no state, but they replace cairo's current path and source colour. The
 * back view reuses many of the side drawings.
 */
#include "PigAccessories.h"

#include "Shapes.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <numbers>

namespace artgen {
namespace {

using shapes::ellipse;
using shapes::fillStroke;
using shapes::roundedRect;

constexpr double kPi = std::numbers::pi;
const Color kInk = Color::hex(0x2a1a1a);
const Color kGold = Color::hex(0xf5c518);
const Color kWhite = Color::hex(0xfdfdfd);

// Leaves the closed polygon as cairo's current path and paints nothing, so the caller must fill or
// stroke it before building another path. The first point has to be a move; the rest are lines
// from it.
void poly(cairo_t* cr, std::initializer_list<std::pair<double, double>> pts) {
    cairo_new_path(cr);
    bool first = true;
    for (const auto& [x, y] : pts) {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    cairo_close_path(cr);
}

// The point x, y is the knot where the two triangular wings meet. s scales the shape but not the
// outline: at s = 1 each wing reaches 0.2 sideways and 0.13 up and down. The darker knot is
// painted last to hide the two meeting tips.
void bow(cairo_t* cr, double x, double y, double s, const Color& c, double lw) {
    poly(cr, {{x, y}, {x - 0.2 * s, y - 0.13 * s}, {x - 0.2 * s, y + 0.13 * s}});
    fillStroke(cr, c, kInk, lw);
    poly(cr, {{x, y}, {x + 0.2 * s, y - 0.13 * s}, {x + 0.2 * s, y + 0.13 * s}});
    fillStroke(cr, c, kInk, lw);
    ellipse(cr, x, y, 0.06 * s, 0.06 * s);
    fillStroke(cr, c.shade(0.75), kInk, lw);
}

// The brim goes first so that the cylinder stands on its middle, at y = -0.5. The band has the
// same x and width as the cylinder and must follow it, or the cylinder would cover it.
void topHat(cairo_t* cr, const Color& band, double lw) {
    ellipse(cr, 0.02, -0.5, 0.36, 0.08);
    fillStroke(cr, Color::hex(0x26222a), kInk, lw);
    roundedRect(cr, -0.2, -1.0, 0.42, 0.5, 0.04);
    fillStroke(cr, Color::hex(0x26222a), kInk, lw);
    cairo_rectangle(cr, -0.2, -0.66, 0.42, 0.1);
    band.use(cr);
    cairo_fill(cr);
}

void crown(cairo_t* cr, const Color& jewel, double lw) {
    poly(cr,
         {{-0.28, -0.45}, {-0.32, -0.88}, {-0.15, -0.68}, {0.02, -0.95}, {0.18, -0.68}, {0.35, -0.88}, {0.3, -0.45}});
    fillStroke(cr, kGold, Color::hex(0x9a6a00), lw);
    ellipse(cr, 0.02, -0.58, 0.06, 0.06);
    jewel.use(cr);
    cairo_fill(cr);
    // A pearl sits on the left, middle and right peaks, centred 0.02 above the tip: -0.97 for the
    // peak at -0.95, and -0.9 for those at -0.88. The exact comparison with 0.02 works because x
    // is copied from that same literal; change both together.
    for (double x : {-0.32, 0.02, 0.35}) {
        ellipse(cr, x, x == 0.02 ? -0.97 : -0.9, 0.045, 0.045);
        fillStroke(cr, kWhite, Color::hex(0x9a6a00), lw * 0.6);
    }
}

void strawHat(cairo_t* cr, double lw) {
    const Color straw = Color::hex(0xf0d27a);
    ellipse(cr, 0.02, -0.47, 0.6, 0.12);
    fillStroke(cr, straw, Color::hex(0xa07a2a), lw);
    ellipse(cr, 0.02, -0.6, 0.3, 0.2);
    fillStroke(cr, straw, Color::hex(0xa07a2a), lw);
    cairo_rectangle(cr, -0.28, -0.58, 0.6, 0.07);
    Color::hex(0xd9342b).use(cr);
    cairo_fill(cr);
}

void cap(cairo_t* cr, const Color& c, double lw) {
    cairo_new_path(cr);
    // With y pointing down, angles from pi to 2 pi run over the top, so closing the path gives a
    // half disc with its flat side at y = -0.42. Its highest point is -0.42 - 0.36 = -0.78, which
    // is where the button below is centred.
    cairo_arc(cr, 0.05, -0.42, 0.36, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillStroke(cr, c, kInk, lw);
    ellipse(cr, -0.38, -0.43, 0.2, 0.055);
    fillStroke(cr, c.shade(0.7), kInk, lw);
    ellipse(cr, 0.05, -0.78, 0.05, 0.04);
    fillStroke(cr, kWhite, kInk, lw * 0.6);
}

// The near lens is centred on the painter's near eye at (-0.22, -0.1), so moving that eye means
// moving this lens and the eye patch too. Clear lenses have alpha 0.35 and let the eye show
// through; dark ones have 0.92 and nearly hide it. The far lens is half as wide because the head
// is turned sideways.
void glasses(cairo_t* cr, bool dark, double lw) {
    const Color lens = dark ? Color::hex(0x1a1a2a, 0.92) : Color{0.85, 0.95, 1.0, 0.35};
    ellipse(cr, -0.22, -0.1, 0.14, 0.13);
    fillStroke(cr, lens, kInk, lw * 1.3);
    ellipse(cr, -0.47, -0.11, 0.07, 0.12);
    fillStroke(cr, lens, kInk, lw * 1.3);
    shapes::strokeLine(cr, -0.08, -0.12, 0.3, -0.2, kInk, lw * 1.2);
    if (dark) {
        ellipse(cr, -0.26, -0.15, 0.04, 0.03);
        Color{1, 1, 1, 0.8}.use(cr);
        cairo_fill(cr);
    }
}

void flower(cairo_t* cr, const Color& c, double lw) {
    for (int i = 0; i < 5; ++i) {
        // Petals stand 72 degrees apart on a circle of radius 0.1. Neighbours are about 0.12 apart
        // and 0.16 wide, so they overlap into a closed ring, and the gold centre painted
        // afterwards covers their inner edges.
        const double a = i * 2 * kPi / 5;
        ellipse(cr, 0.12 + 0.1 * std::cos(a), -0.55 + 0.1 * std::sin(a), 0.08, 0.08);
        fillStroke(cr, c.shade(1.3), c.shade(0.6), lw * 0.6);
    }
    ellipse(cr, 0.12, -0.55, 0.06, 0.06);
    fillStroke(cr, kGold, Color::hex(0x9a6a00), lw * 0.6);
}

void horns(cairo_t* cr, const Color& c, double lw) {
    // The two horns are shifted copies, not mirror images: both tips lean right, to x + 0.08,
    // while the bases stay on the head at y = -0.42.
    for (double x : {-0.2, 0.2}) {
        cairo_new_path(cr);
        cairo_move_to(cr, x - 0.08, -0.42);
        cairo_curve_to(cr, x - 0.1, -0.6, x - 0.02, -0.72, x + 0.08, -0.8);
        cairo_curve_to(cr, x + 0.05, -0.65, x + 0.1, -0.52, x + 0.1, -0.42);
        cairo_close_path(cr);
        fillStroke(cr, c.shade(0.8), kInk, lw);
    }
}

void halo(cairo_t* cr, double lw) {
    ellipse(cr, 0.05, -0.82, 0.3, 0.08);
    // The ring is stroked without a fill, so what lies behind it stays visible. Its width is a
    // fixed 0.08 in head units rather than lw, and therefore grows with the head.
    cairo_set_line_width(cr, 0.08);
    kGold.use(cr);
    cairo_stroke(cr);
    (void)lw;
}

void leaf(cairo_t* cr, double lw) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0.0, -0.48);
    cairo_curve_to(cr, -0.25, -0.7, 0.05, -0.95, 0.3, -0.9);
    cairo_curve_to(cr, 0.3, -0.7, 0.2, -0.5, 0.0, -0.48);
    fillStroke(cr, Color::hex(0x4caf50), Color::hex(0x1f6a22), lw);
    shapes::strokeLine(cr, 0.0, -0.48, 0.22, -0.82, Color::hex(0x1f6a22), lw * 0.7);
}

void headband(cairo_t* cr, const Color& c, double lw) {
    // The band is drawn wider than the head and cut to shape by a clip that closely matches the
    // painter's head ellipse (0.53 by 0.49).
    cairo_save(cr);
    ellipse(cr, 0, 0, 0.53, 0.5);
    cairo_clip(cr);
    cairo_rectangle(cr, -0.7, -0.38, 1.4, 0.12);
    fillStroke(cr, kWhite, kInk, lw * 0.7);
    ellipse(cr, -0.2, -0.32, 0.05, 0.05);
    c.use(cr);
    cairo_fill(cr);
    // The clip has to end here, because the knot's loose ends lie outside the head and would
    // otherwise be cut away.
    cairo_restore(cr);
    poly(cr, {{0.48, -0.34}, {0.75, -0.48}, {0.72, -0.36}, {0.5, -0.28}});
    fillStroke(cr, kWhite, kInk, lw * 0.7);
}

void mustache(cairo_t* cr, double lw) {
    // Both halves start and end at the middle point x = -0.42; side flips the sign of the
    // horizontal offsets, which makes them mirror images.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, -0.42, 0.2);
        cairo_curve_to(cr, -0.42 + side * 0.12, 0.35, -0.42 + side * 0.25, 0.3, -0.42 + side * 0.27, 0.18);
        cairo_curve_to(cr, -0.42 + side * 0.2, 0.24, -0.42 + side * 0.1, 0.24, -0.42, 0.2);
        fillStroke(cr, Color::hex(0x3a2a20), kInk, lw * 0.6);
    }
}

void beret(cairo_t* cr, const Color& c, double lw) {
    ellipse(cr, 0.08, -0.52, 0.38, 0.12);
    fillStroke(cr, c, kInk, lw);
    shapes::strokeLine(cr, 0.1, -0.64, 0.14, -0.74, kInk, lw * 1.5);
}

void chefHat(cairo_t* cr, double lw) {
    roundedRect(cr, -0.2, -0.72, 0.42, 0.26, 0.03);
    fillStroke(cr, kWhite, Color::hex(0x9a9a9a), lw);
    for (double x : {-0.16, 0.01, 0.18}) {
        ellipse(cr, x, -0.82, 0.15, 0.15);
        fillStroke(cr, kWhite, Color::hex(0x9a9a9a), lw);
    }
    // This plain white strip covers the top line of the hat's band and most of the puffs' outlines
    // inside it, so that band and puffs read as one piece of cloth.
    cairo_rectangle(cr, -0.19, -0.8, 0.4, 0.12);
    kWhite.use(cr);
    cairo_fill(cr);
}

void eyePatch(cairo_t* cr, double lw) {
    shapes::strokeLine(cr, -0.45, -0.35, 0.45, 0.05, kInk, lw * 1.2);
    ellipse(cr, -0.22, -0.1, 0.14, 0.13);
    fillStroke(cr, kInk, kInk, lw);
}

void helmet(cairo_t* cr, double lw) {
    cairo_new_path(cr);
    cairo_arc(cr, 0.03, -0.36, 0.4, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xa8b0b8), kInk, lw);
    cairo_rectangle(cr, -0.37, -0.4, 0.8, 0.08);
    Color::hex(0x8a6a3a).use(cr);
    cairo_fill(cr);
    // The horns mirror each other about x = 0.03, the centre of the dome: the tips land at 0.03 -
    // 0.45 = -0.42 and 0.03 + 0.45 = 0.48.
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        cairo_move_to(cr, 0.03 + side * 0.32, -0.55);
        cairo_curve_to(cr, 0.03 + side * 0.5, -0.6, 0.03 + side * 0.55, -0.8, 0.03 + side * 0.45, -0.95);
        cairo_curve_to(cr, 0.03 + side * 0.42, -0.8, 0.03 + side * 0.36, -0.72, 0.03 + side * 0.25, -0.68);
        fillStroke(cr, Color::hex(0xfff3d6), kInk, lw);
    }
}

void santaHat(cairo_t* cr, double lw) {
    poly(cr, {{-0.3, -0.45}, {0.35, -0.45}, {0.45, -0.95}});
    fillStroke(cr, Color::hex(0xd9342b), kInk, lw);
    // The fur trim is painted after the red triangle to hide its bottom edge, and the pompom below
    // is centred on the triangle's tip at (0.45, -0.95).
    roundedRect(cr, -0.34, -0.52, 0.72, 0.12, 0.06);
    fillStroke(cr, kWhite, Color::hex(0x9a9a9a), lw * 0.7);
    ellipse(cr, 0.45, -0.95, 0.08, 0.08);
    fillStroke(cr, kWhite, Color::hex(0x9a9a9a), lw * 0.7);
}

void icePack(cairo_t* cr, const Color& c, double lw) {
    roundedRect(cr, -0.25, -0.68, 0.5, 0.24, 0.1);
    fillStroke(cr, c, Color::hex(0x3a6a9a), lw);
    shapes::strokeLine(cr, -0.15, -0.6, 0.15, -0.6, Color{1, 1, 1, 0.7}, lw);
    shapes::strokeLine(cr, 0.0, -0.68, 0.02, -0.78, Color::hex(0x3a6a9a), lw * 1.4);
}

void bandana(cairo_t* cr, const Color& c, double lw) {
    cairo_new_path(cr);
    // The arc goes over the top and stops 9 degrees short of horizontal on both sides. Its radius
    // of 0.54 is just larger than the head, so the cloth covers the head's outline. The two lines
    // after it pull the cloth out to a point at the back.
    cairo_arc(cr, 0.0, -0.05, 0.54, kPi * 1.05, kPi * 1.95);
    cairo_line_to(cr, 0.62, -0.12);
    cairo_line_to(cr, 0.45, -0.2);
    cairo_close_path(cr);
    fillStroke(cr, c, kInk, lw);
    for (int i = 0; i < 5; ++i) {
        // The dots step 0.17 to the right and alternate between y = -0.38 and y = -0.48, which
        // gives a zigzag from two rows.
        ellipse(cr, -0.35 + i * 0.17, -0.38 - (i % 2) * 0.1, 0.035, 0.035);
        kWhite.use(cr);
        cairo_fill(cr);
    }
    poly(cr, {{0.5, -0.18}, {0.72, -0.05}, {0.66, -0.24}});
    fillStroke(cr, c, kInk, lw);
}

void scarf(cairo_t* cr, const Color& c, double lw) {
    cairo_new_path(cr);
    cairo_move_to(cr, -0.45, 0.0);
    cairo_curve_to(cr, -0.4, 0.4, -0.1, 0.45, 0.0, 0.42);
    cairo_line_to(cr, 0.0, 0.26);
    cairo_curve_to(cr, -0.2, 0.3, -0.35, 0.2, -0.45, 0.0);
    cairo_close_path(cr);
    fillStroke(cr, c, kInk, lw);
    poly(cr, {{-0.22, 0.3}, {-0.3, 0.75}, {-0.12, 0.72}, {-0.08, 0.32}});
    fillStroke(cr, c.shade(0.85), kInk, lw);
    for (double y : {0.5, 0.62}) shapes::strokeLine(cr, -0.27, y, -0.12, y - 0.01, kWhite, lw);
}

void necklace(cairo_t* cr, double lw) {
    for (int i = 0; i < 7; ++i) {
        // The divisor must stay 6.0: with an integer 6, t would be 0 for all beads but the last.
        const double t = i / 6.0;
        const double x = -0.5 + 0.4 * t;
        // The string hangs along part of a sine wave and ends before the wave returns to its
        // start: y is 0.05 at the first bead, about 0.40 at the fifth and about 0.26 at the last.
        const double y = 0.0 + 0.35 * std::sin(t * kPi * 0.8) + 0.05;
        ellipse(cr, x, y, 0.055, 0.055);
        fillStroke(cr, kWhite, Color::hex(0x9a9aa8), lw * 0.5);
    }
    (void)lw;
}

void bowTie(cairo_t* cr, const Color& c, double lw) { bow(cr, -0.32, 0.32, 1.0, c, lw); }

void walkingStick(cairo_t* cr, const Color& c, double lw) {
    cairo_new_path(cr);
    // planted in front of the snout, crook turned toward the pig
    cairo_move_to(cr, -1.52, 0.96);
    cairo_line_to(cr, -1.45, 0.22);
    // The arc begins at angle pi, which is the point (-1.45, 0.22) where the shaft ended, so the
    // crook joins without a kink.
    cairo_arc(cr, -1.33, 0.22, 0.12, kPi, 2 * kPi);
    kInk.use(cr);
    cairo_set_line_width(cr, 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Preserving the path lets the second stroke follow the same line. A coloured stroke of 0.07
    // over an ink stroke of 0.12 leaves an outline of 0.025 on both sides.
    cairo_stroke_preserve(cr);
    c.use(cr);
    cairo_set_line_width(cr, 0.07);
    cairo_stroke(cr);
    (void)lw;
}

void broom(cairo_t* cr, double lw) {
    // Held behind the pig: the handle shows over its back, the bristles by its front feet.
    shapes::strokeLine(cr, 0.45, -1.2, -1.12, 0.55, Color::hex(0x5a3a1a), 0.13);
    shapes::strokeLine(cr, 0.45, -1.2, -1.12, 0.55, Color::hex(0xb07a3a), 0.08);
    poly(cr, {{-1.02, 0.45}, {-1.2, 0.62}, {-1.5, 0.98}, {-1.0, 0.98}, {-0.95, 0.55}});
    fillStroke(cr, Color::hex(0xe8c25a), Color::hex(0x8a6a1a), lw);
    // The bristle lines start 0.04 apart and end 0.13 apart, so they fan out toward the ground.
    for (int i = 0; i < 4; ++i)
        shapes::strokeLine(cr, -1.08 + i * 0.04, 0.6, -1.42 + i * 0.13, 0.96, Color::hex(0x8a6a1a), lw * 0.6);
}

} // namespace

// The painter uses this to choose between head and body coordinates. A kind added to
// paintBodyAccessory must be listed here as well; otherwise it goes to paintHeadAccessory, whose
// default case draws nothing.
bool isBodyAccessory(Accessory a) {
    return a == Accessory::Scarf || a == Accessory::Necklace || a == Accessory::WalkingStick || a == Accessory::Broom;
}

// None and the body kinds reach the default case and draw nothing, so callers need not test for
// None. The accent c has no effect on kinds whose helper does not take it, such as the straw hat
// or the halo.
void paintHeadAccessory(cairo_t* cr, Accessory a, const Color& c, double lw) {
    switch (a) {
        case Accessory::Ribbon: bow(cr, 0.22, -0.5, 1.0, c, lw); break;
        case Accessory::TopHat: topHat(cr, c, lw); break;
        case Accessory::Crown: crown(cr, c, lw); break;
        case Accessory::StrawHat: strawHat(cr, lw); break;
        case Accessory::Cap: cap(cr, c, lw); break;
        case Accessory::Glasses: glasses(cr, false, lw); break;
        case Accessory::Sunglasses: glasses(cr, true, lw); break;
        case Accessory::BowTie: bowTie(cr, c, lw); break;
        case Accessory::Flower: flower(cr, c, lw); break;
        case Accessory::Horns: horns(cr, c, lw); break;
        case Accessory::Halo: halo(cr, lw); break;
        case Accessory::Leaf: leaf(cr, lw); break;
        case Accessory::Headband: headband(cr, c, lw); break;
        case Accessory::Mustache: mustache(cr, lw); break;
        case Accessory::Beret: beret(cr, c, lw); break;
        case Accessory::ChefHat: chefHat(cr, lw); break;
        case Accessory::EyePatch: eyePatch(cr, lw); break;
        case Accessory::Helmet: helmet(cr, lw); break;
        case Accessory::SantaHat: santaHat(cr, lw); break;
        case Accessory::IcePack: icePack(cr, c, lw); break;
        case Accessory::Bandana: bandana(cr, c, lw); break;
        default: break;
    }
}

void paintBodyAccessory(cairo_t* cr, Accessory a, const Color& c, double lw) {
    // Body accessories sit at the neck, just behind the head.
    switch (a) {
        case Accessory::Scarf:
            // The scarf and the necklace are laid out around their own origin and shifted to the
            // neck here; the save and restore keep that shift from moving whatever is drawn next.
            // The stick and the broom already use body coordinates.
            cairo_save(cr);
            cairo_translate(cr, -0.3, -0.05);
            scarf(cr, c, lw);
            cairo_restore(cr);
            break;
        case Accessory::Necklace:
            cairo_save(cr);
            cairo_translate(cr, -0.2, 0.02);
            necklace(cr, lw);
            cairo_restore(cr);
            break;
        case Accessory::WalkingStick: walkingStick(cr, c, lw); break;
        case Accessory::Broom: broom(cr, lw); break;
        default: break;
    }
}

// Works in head coordinates, the scarf included, although the side view draws that one on the
// body. Things worn on the face or hanging in front, such as glasses, mustache, bow tie and
// necklace, fall to the default case and are not seen from behind.
void paintBackAccessory(cairo_t* cr, Accessory a, const Color& c, double lw) {
    switch (a) {
        case Accessory::TopHat:
        case Accessory::Crown:
        case Accessory::StrawHat:
        case Accessory::Cap:
        case Accessory::Flower:
        case Accessory::Horns:
        case Accessory::Halo:
        case Accessory::Leaf:
        case Accessory::Beret:
        case Accessory::ChefHat:
        case Accessory::Helmet:
        case Accessory::SantaHat:
        case Accessory::IcePack:
        case Accessory::Bandana: paintHeadAccessory(cr, a, c, lw); break;
        case Accessory::Ribbon: bow(cr, 0.3, -0.45, 1.0, c, lw); break;
        case Accessory::Headband:
            cairo_rectangle(cr, -0.5, -0.3, 1.0, 0.12);
            fillStroke(cr, kWhite, kInk, lw);
            break;
        case Accessory::Scarf:
            cairo_rectangle(cr, -0.5, 0.35, 1.0, 0.16);
            fillStroke(cr, c, kInk, lw);
            break;
        default: break;
    }
}

} // namespace artgen
