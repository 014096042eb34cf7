/*
 * Paints farm items as vector pictures with cairo: tickets, machines, foods, a truck, a tree and a
 * fence. Each painter draws into the context it is given, from back to front so that later shapes
 * cover earlier ones, and keeps nothing between calls. Several scale a fixed design grid to w and
 * h, while others work out positions from w and h directly. A path is laid down first, then
 * painted by fillStroke or by a colour followed by cairo_fill. Painters that move, turn or scale
 * the context restore it before they return.
 */
#include "ItemArt.h"

#include "Color.h"
#include "Shapes.h"
#include "TextPainter.h"

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

using shapes::ellipse;
using shapes::fillStroke;
using shapes::roundedRect;

constexpr double kPi = std::numbers::pi;
const Color kInk = Color::hex(0x3a2a1a);

} // namespace

void paintTicket(cairo_t* cr, bool rare) {
    const Color paper = rare ? Color::hex(0xf5c518) : Color::hex(0x7ec8f0);
    cairo_save(cr);
    // Puts the origin at the ticket's centre so that the slight tilt turns it about its middle.
    // There is no size parameter: the body is 54 by 30 around the point 30, 19, so the caller
    // needs a picture of about 60 by 38.
    cairo_translate(cr, 30, 19);
    cairo_rotate(cr, -0.08);
    roundedRect(cr, -27, -15, 54, 30, 4);
    // punched notches at both ends
    cairo_new_sub_path(cr);
    // A half circle bulging into the ticket from its left edge; the second arc does the same on
    // the right. Starting a new sub-path keeps cairo from joining the previous point to the arc
    // with a line.
    cairo_arc(cr, -27, 0, 4, -kPi / 2, kPi / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 27, 0, 4, kPi / 2, 3 * kPi / 2);
    // Under the even-odd rule a point in a notch lies inside both the body and the half circle,
    // counts as 2 and stays unpainted, so the background shows through the notches. The default
    // rule comes back before the star is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    fillStroke(cr, paper, paper.shade(0.5), 1.5);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    const double dash[] = {2, 2};
    cairo_set_dash(cr, dash, 2, 0);
    shapes::strokeLine(cr, 10, -13, 10, 13, paper.shade(0.5), 1);
    // Switches the dashes off again so that the star's outline is solid.
    cairo_set_dash(cr, nullptr, 0, 0);
    shapes::star(cr, 19, 0, 6, 2.6);
    fillStroke(cr, rare ? Color::hex(0xe8364f) : Color::hex(0xffffff), paper.shade(0.5), 0.8);
    TextStyle s;
    s.size = 11;
    s.color = Color::hex(0xffffff);
    s.outline = 1.3;
    s.outlineColor = paper.shade(0.45);
    drawText(cr, rare ? "RARE\nHUNT" : "HUNT", -24, -13, 32, 26, s);
    cairo_restore(cr);
}

void paintRobot(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // Everything below uses a 40 by 44 grid. Width and height scale separately, so other
    // proportions stretch the robot to fill the picture.
    cairo_scale(cr, w / 40, h / 44);
    ellipse(cr, 20, 41, 15, 3);
    Color{0, 0, 0, 0.15}.use(cr);
    cairo_fill(cr);
    roundedRect(cr, 7, 16, 26, 22, 6);
    fillStroke(cr, Color::hex(0xd8dee6), Color::hex(0x4a5a6a), 1.5);
    roundedRect(cr, 9, 4, 22, 14, 6);
    fillStroke(cr, Color::hex(0xeef2f6), Color::hex(0x4a5a6a), 1.5);
    for (int s = 0; s < 2; ++s) {
        ellipse(cr, 15 + s * 10, 11, 3, 3);
        fillStroke(cr, Color::hex(0x3ac8f0), Color::hex(0x1a5a7a), 1);
    }
    shapes::strokeLine(cr, 20, 4, 20, 0.5, Color::hex(0x4a5a6a), 1.2);
    ellipse(cr, 20, 1, 1.6, 1.6);
    Color::hex(0xe8364f).use(cr);
    cairo_fill(cr);
    // the scoop it carries droppings with
    roundedRect(cr, 11, 24, 18, 8, 2);
    fillStroke(cr, Color::hex(0xf2b705), Color::hex(0x7a5a00), 1.2);
    for (int s = 0; s < 2; ++s) {
        ellipse(cr, 12 + s * 16, 38, 4, 4);
        fillStroke(cr, Color::hex(0x4a4a4a), Color::hex(0x1a1a1a), 1);
    }
    cairo_restore(cr);
}

void paintAircon(cairo_t* cr, double w, double h) {
    roundedRect(cr, 1, 2, w - 2, h - 4, 5);
    fillStroke(cr, Color::hex(0xf4f6f8), Color::hex(0x6a7a8a), 1.5);
    // The louvres stay 4 apart whatever the height: with h of 30 they lie at 16.5, 20.5 and 24.5,
    // above the casing's lower edge at 28.
    for (int i = 0; i < 3; ++i)
        shapes::strokeLine(cr, 6, h * 0.55 + i * 4, w - 6, h * 0.55 + i * 4, Color::hex(0x9aaab8), 1);
    ellipse(cr, w - 8, 8, 2, 2);
    Color::hex(0x4cbf3a).use(cr);
    cairo_fill(cr);
}

void paintFan(cairo_t* cr, double w, double h) {
    const double cx = w / 2, cy = h / 2, r = std::min(w, h) / 2 - 1;
    ellipse(cr, cx, cy, r, r);
    fillStroke(cr, Color::hex(0xdfe6ee), Color::hex(0x6a7a8a), 1);
    for (int i = 0; i < 3; ++i) {
        // Saving and restoring in each round keeps the turns from adding up, so the blades stand
        // at 0, 120 and 240 degrees. A blade reaches from the hub to 0.9 r, as its centre distance
        // and its long radius are both 0.45 r.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * 2 * kPi / 3);
        ellipse(cr, 0, -r * 0.45, r * 0.25, r * 0.45);
        fillStroke(cr, Color::hex(0x52a8e8), Color::hex(0x1f5f99), 0.8);
        cairo_restore(cr);
    }
    ellipse(cr, cx, cy, r * 0.15, r * 0.15);
    Color::hex(0x4a5a6a).use(cr);
    cairo_fill(cr);
}

void paintPostBox(cairo_t* cr, double w, double h) {
    roundedRect(cr, w / 2 - 2.5, h * 0.5, 5, h * 0.5 - 1, 1);
    fillStroke(cr, Color::hex(0x8a5a2a), Color::hex(0x4a2a10), 1);
    cairo_new_path(cr);
    cairo_move_to(cr, 2, h * 0.55);
    cairo_line_to(cr, 2, h * 0.25);
    // With y pointing down, cairo's angles grow clockwise, so pi to 2 pi runs over the top from
    // left to right and joins the two sides. The dome rises w / 2 - 2 above h * 0.25, so h must be
    // at least 2 * w - 8 to keep it inside the picture, for example 40 for a w of 24.
    cairo_arc(cr, w / 2, h * 0.25, w / 2 - 2, kPi, 2 * kPi);
    cairo_line_to(cr, w - 2, h * 0.55);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xd9342b), Color::hex(0x7a1a10), 1.5);
    shapes::strokeLine(cr, 7, h * 0.3, w - 7, h * 0.3, Color::hex(0x5a0a05), 2);
    roundedRect(cr, w - 5, h * 0.12, 3, 9, 1);
    fillStroke(cr, Color::hex(0xf2b705), Color::hex(0x7a5a00), 0.8);
}

void paintNewspaper(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    // With the origin at the centre the sheet tilts about its middle, and the coordinates below
    // run from -w / 2 to w / 2.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.15);
    roundedRect(cr, -w / 2 + 2, -h / 2 + 2, w - 4, h - 4, 1.5);
    fillStroke(cr, Color::hex(0xf8f4ea), Color::hex(0x6a6a6a), 1);
    for (int i = 0; i < 3; ++i)
        shapes::strokeLine(cr, -w / 2 + 5, -h / 2 + 6 + i * 3.5, w / 2 - 5, -h / 2 + 6 + i * 3.5, Color::hex(0x8a8a8a),
                           1);
    cairo_restore(cr);
}

void paintSyringe(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -kPi / 4);
    // One scale for both axes, taken from the smaller side, keeps the proportions. The syringe
    // lies along x from the needle tip at -24 to the thumb plate at 22, and the turn of -45
    // degrees points the needle to the lower left.
    const double s = std::min(w, h) / 48;
    cairo_scale(cr, s, s);
    roundedRect(cr, -18, -6, 28, 12, 3);
    fillStroke(cr, Color{0.85, 0.95, 1, 0.9}, Color::hex(0x3a6a9a), 1.5);
    cairo_rectangle(cr, -16, -4, 16, 8);
    Color::hex(0x4cd07a).use(cr);
    cairo_fill(cr);
    cairo_rectangle(cr, 10, -2, 8, 4);
    fillStroke(cr, Color::hex(0xb8c8d8), Color::hex(0x3a6a9a), 1);
    shapes::strokeLine(cr, -24, 0, -18, 0, Color::hex(0x8a9aa8), 1.4);
    roundedRect(cr, 18, -8, 4, 16, 1.5);
    fillStroke(cr, Color::hex(0x52a8e8), Color::hex(0x1f5f99), 1);
    cairo_restore(cr);
}

void paintVaccineBottle(cairo_t* cr, double w, double h) {
    const double s = std::min(w, h) / 40;
    cairo_save(cr);
    cairo_translate(cr, (w - 40 * s) / 2, (h - 40 * s) / 2);
    cairo_scale(cr, s, s);
    roundedRect(cr, 11, 10, 18, 27, 5);
    fillStroke(cr, Color{0.85, 0.97, 1, 0.95}, Color::hex(0x3a6a9a), 1.5);
    roundedRect(cr, 12.5, 20, 15, 15, 4);
    Color::hex(0x4cd07a).use(cr);
    cairo_fill(cr);
    roundedRect(cr, 14, 3, 12, 8, 2);
    fillStroke(cr, Color::hex(0x52a8e8), Color::hex(0x1f5f99), 1.2);
    // Both bars of the cross go into one path and are filled once. They run the same way round, so
    // the winding rule paints their overlap too; even-odd would leave a hole in the middle.
    cairo_rectangle(cr, 15, 23, 10, 3);
    cairo_rectangle(cr, 18.5, 19.5, 3, 10);
    Color::hex(0xffffff).use(cr);
    cairo_fill(cr);
    cairo_restore(cr);
}

void paintFood(cairo_t* cr, int kind, double w, double h) {
    // The grid is 40 by 34 and the tighter side sets the scale, so the food keeps its proportions.
    // For 80 by 34, s is 1 and the spare width is split into 20 on each side.
    const double s = std::min(w / 40, h / 34);
    cairo_save(cr);
    cairo_translate(cr, (w - 40 * s) / 2, (h - 34 * s) / 2);
    cairo_scale(cr, s, s);
    // every food sits in a wooden trough
    ellipse(cr, 20, 27, 17, 5);
    fillStroke(cr, Color::hex(0xb07a4a), Color::hex(0x5e3a1a), 1.2);
    // in the order of the food kinds in food_kinds.csv
    switch (kind) {
        case 1: // acorns
            for (int i = 0; i < 3; ++i) {
                // The remainder lifts the middle acorn: the centres are at 11, 20 and 29 across,
                // with y at 19, 15 and 19.
                const double x = 11 + i * 9, y = 19 - (i % 2) * 4;
                ellipse(cr, x, y + 2, 4, 5);
                fillStroke(cr, Color::hex(0xb0702a), Color::hex(0x5a3a0a), 1);
                cairo_new_path(cr);
                cairo_arc(cr, x, y - 1, 4.6, kPi, 2 * kPi);
                cairo_close_path(cr);
                fillStroke(cr, Color::hex(0x7a5a3a), Color::hex(0x3a2a0a), 1);
            }
            break;
        case 2: // cabbage
            ellipse(cr, 20, 18, 11, 9.5);
            fillStroke(cr, Color::hex(0x9ed86a), Color::hex(0x3f7a22), 1.2);
            ellipse(cr, 20, 17, 6.5, 5.5);
            fillStroke(cr, Color::hex(0xc8ec9a), Color::hex(0x5a9a32), 1);
            for (int side = -1; side <= 1; side += 2)
                shapes::strokeLine(cr, 20 + side * 3, 12, 20 + side * 9, 20, Color::hex(0x5a9a32), 0.9);
            break;
        case 3: // sweet potatoes
            for (int i = 0; i < 2; ++i) {
                // Each potato is drawn round its own origin, and the restore at the end of the
                // round keeps its shift and tilt from reaching the next one. The corn works the
                // same way.
                cairo_save(cr);
                cairo_translate(cr, 14 + i * 12, 18 - i * 2);
                cairo_rotate(cr, i == 0 ? -0.35 : 0.35);
                ellipse(cr, 0, 0, 8.5, 4.8);
                fillStroke(cr, Color::hex(0xb8405e), Color::hex(0x6a1a32), 1);
                ellipse(cr, 2, -1, 1.2, 0.8);
                Color::hex(0xf0c060).use(cr);
                cairo_fill(cr);
                cairo_restore(cr);
            }
            break;
        case 4: // corn
            for (int i = 0; i < 2; ++i) {
                cairo_save(cr);
                cairo_translate(cr, 15 + i * 10, 16);
                cairo_rotate(cr, i == 0 ? -0.4 : 0.4);
                ellipse(cr, 0, 0, 5, 11);
                fillStroke(cr, Color::hex(0xf7d23a), Color::hex(0xa07a00), 1);
                for (int r = -2; r <= 2; ++r)
                    shapes::strokeLine(cr, -4, r * 3.5, 4, r * 3.5, Color::hex(0xd8a800), 0.6);
                cairo_restore(cr);
            }
            break;
        case 5: // pumpkin
            // The ellipses overlap from left to right, and the outlines left visible form the
            // ribs.
            for (int i = -1; i <= 1; ++i) {
                ellipse(cr, 20 + i * 5, 18, 7, 8);
                fillStroke(cr, Color::hex(0xf59a2a), Color::hex(0xa0520a), 1);
            }
            shapes::strokeLine(cr, 20, 10, 21, 6, Color::hex(0x3a7a2a), 2.2);
            break;
        case 6: // apples
            for (int i = 0; i < 2; ++i) {
                ellipse(cr, 14 + i * 12, 19 - i * 2, 7, 6.5);
                fillStroke(cr, Color::hex(0xe8364f), Color::hex(0x8a1020), 1);
                shapes::strokeLine(cr, 14 + i * 12, 13 - i * 2, 15 + i * 12, 10 - i * 2, Color::hex(0x5a3a1a), 1.2);
                ellipse(cr, 11 + i * 12, 16 - i * 2, 1.8, 2.5);
                Color{1, 1, 1, 0.6}.use(cr);
                cairo_fill(cr);
            }
            break;
        case 7: // chestnuts: round, with a pointed top and a pale base
            for (int i = 0; i < 3; ++i) {
                const double x = 11 + i * 9, y = 20 - (i % 2) * 4;
                cairo_new_path(cr);
                cairo_move_to(cr, x, y - 7);
                cairo_curve_to(cr, x + 6, y - 3, x + 6, y + 4, x, y + 4);
                cairo_curve_to(cr, x - 6, y + 4, x - 6, y - 3, x, y - 7);
                cairo_close_path(cr);
                fillStroke(cr, Color::hex(0x8a4a1a), Color::hex(0x3a1a00), 1);
                ellipse(cr, x, y + 2.5, 4, 1.6);
                Color::hex(0xe0c090).use(cr);
                cairo_fill(cr);
            }
            break;
        case 8: // truffles: dark lumps with a gold glint
            for (int i = 0; i < 2; ++i) {
                const double x = 14 + i * 12, y = 19 - i * 2;
                ellipse(cr, x, y, 7.5, 6.5);
                fillStroke(cr, Color::hex(0x3a2a22), Color::hex(0x140a06), 1);
                // Remainder and whole division turn d into a two by two grid: d of 3 gives column
                // 1 and row 1, a spot at x + 2, y + 2.
                for (int d = 0; d < 4; ++d) {
                    ellipse(cr, x - 3 + (d % 2) * 5, y - 2 + (d / 2) * 4, 1, 1);
                    Color::hex(0x5a4636).use(cr);
                    cairo_fill(cr);
                }
            }
            shapes::star(cr, 30, 9, 3.5, 1.4, 4);
            Color::hex(0xf7d23a).use(cr);
            cairo_fill(cr);
            break;
        // Takes any kind outside 1 to 8, 0 included, so an unknown number still gives a picture.
        default: { // not found yet
            ellipse(cr, 20, 16, 11, 11);
            fillStroke(cr, Color::hex(0xd8d0c4), Color::hex(0x8a8078), 1.2);
            TextStyle st;
            st.size = 16;
            st.color = Color::hex(0xffffff);
            st.outline = 1.3;
            st.outlineColor = Color::hex(0x8a8078);
            drawText(cr, "?", 9, 5, 22, 22, st);
            break;
        }
    }
    cairo_restore(cr);
}

void paintTruck(cairo_t* cr, double w, double h) {
    // Drawn cab-left, then mirrored: the truck drives off to the right.
    cairo_save(cr);
    // Together with the negative scale this maps x to w - x * w / 130, so with w of 130 the cab's
    // front at 6 lands at 124.
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -w / 130, h / 80);
    ellipse(cr, 65, 75, 58, 5);
    Color{0, 0, 0, 0.18}.use(cr);
    cairo_fill(cr);
    // cargo bed with rails (the truck faces left)
    roundedRect(cr, 44, 22, 82, 40, 4);
    fillStroke(cr, Color::hex(0xf2f2ea), Color::hex(0x5a5a5a), 1.5);
    for (int i = 0; i < 5; ++i) shapes::strokeLine(cr, 52 + i * 16, 26, 52 + i * 16, 58, Color::hex(0xb0b0a8), 2);
    shapes::strokeLine(cr, 46, 34, 124, 34, Color::hex(0xb0b0a8), 2);
    // cab
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 62);
    cairo_line_to(cr, 6, 40);
    cairo_line_to(cr, 16, 20);
    cairo_line_to(cr, 44, 20);
    cairo_line_to(cr, 44, 62);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xe8364f), Color::hex(0x7a1020), 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 40);
    cairo_line_to(cr, 19, 25);
    cairo_line_to(cr, 38, 25);
    cairo_line_to(cr, 38, 40);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xbfe6ff), Color::hex(0x3a6a9a), 1.2);
    roundedRect(cr, 3, 50, 8, 6, 2);
    fillStroke(cr, Color::hex(0xfff3a0), Color::hex(0x9a7a00), 1);
    // The chassis covers the lower edges of bed and cab at 62, and the wheels in turn cover the
    // chassis.
    roundedRect(cr, 2, 60, 124, 6, 2);
    fillStroke(cr, Color::hex(0x5a5a5a), Color::hex(0x2a2a2a), 1);
    for (const double x : {24.0, 100.0}) {
        ellipse(cr, x, 66, 10, 10);
        fillStroke(cr, Color::hex(0x333333), Color::hex(0x111111), 1.5);
        ellipse(cr, x, 66, 4, 4);
        Color::hex(0xc8c8c8).use(cr);
        cairo_fill(cr);
    }
    cairo_restore(cr);
    cairo_save(cr); // the name on the cargo bed reads the right way round
    // Text drawn under the mirrored scale would read backwards, so this scale is a plain one.
    // After mirroring, the bed drawn at 44 to 126 appears at 4 to 86, and the text box from 10 to
    // 80 lies within it.
    cairo_scale(cr, w / 130, h / 80);
    TextStyle s;
    s.size = 13;
    s.color = Color::hex(0xe8364f);
    drawText(cr, "HOGMIRE", 10, 40, 70, 16, s);
    cairo_restore(cr);
}

void paintTree(cairo_t* cr, double w, double h) {
    cairo_save(cr);
    cairo_scale(cr, w / 110, h / 140);
    ellipse(cr, 55, 134, 34, 5);
    Color{0, 0, 0, 0.18}.use(cr);
    cairo_fill(cr);
    roundedRect(cr, 45, 70, 20, 66, 6);
    fillStroke(cr, Color::hex(0x8a5a2a), Color::hex(0x4a2a10), 1.5);
    const double blobs[][3] = {{55, 40, 30}, {30, 58, 22}, {80, 58, 22}, {40, 28, 20}, {72, 30, 20}, {55, 68, 22}};
    for (const auto& b : blobs) {
        ellipse(cr, b[0], b[1], b[2], b[2]);
        fillStroke(cr, Color::hex(0x4caf50), Color::hex(0x1f6a22), 1.5);
    }
    // The highlights need a second pass, or a later ball of leaves would paint over the shine of
    // an earlier one. They sit up and to the left: the first ball, centred on 55, 40 with radius
    // 30, has its shine at 46, 29.5.
    for (const auto& b : blobs) {
        ellipse(cr, b[0] - b[2] * 0.3, b[1] - b[2] * 0.35, b[2] * 0.45, b[2] * 0.35);
        Color{1, 1, 1, 0.18}.use(cr);
        cairo_fill(cr);
    }
    for (int i = 0; i < 4; ++i) {
        ellipse(cr, 35 + i * 13, 45 + (i % 2) * 14, 3.5, 3.5);
        fillStroke(cr, Color::hex(0xe8364f), Color::hex(0x8a1020), 0.8);
    }
    cairo_restore(cr);
}

void paintWoodFence(cairo_t* cr, double x, double y, double w, double h, int posts) {
    const Color wood = Color::hex(0xc8884a), edge = Color::hex(0x6a3a12);
    // The rails come first so that the posts stand in front of them. The fence is placed at the
    // caller's x and y, not at the origin.
    for (const double ry : {0.25, 0.6}) {
        roundedRect(cr, x, y + h * ry, w, h * 0.16, 2);
        fillStroke(cr, wood.shade(0.95), edge, 1.2);
    }
    // Posts are 10 wide, so spreading their left edges over w - 10 makes the last one end exactly
    // at x + w: w of 110 with 5 posts gives a step of 25 and edges at 0, 25, 50, 75 and 100 from
    // x. A single post takes a step of 0, which avoids dividing by zero, and stands at x.
    const double step = posts > 1 ? (w - 10) / (posts - 1) : 0;
    for (int i = 0; i < posts; ++i) {
        const double px = x + i * step;
        cairo_new_path(cr);
        cairo_move_to(cr, px, y + h);
        cairo_line_to(cr, px, y + 5);
        cairo_line_to(cr, px + 5, y);
        cairo_line_to(cr, px + 10, y + 5);
        cairo_line_to(cr, px + 10, y + h);
        cairo_close_path(cr);
        fillStroke(cr, wood, edge, 1.2);
    }
}

} // namespace artgen
