// The hunting map and the three hunt scenes' pictures ("parts3").
#include "Catalogue.h"
#include "ItemArt.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

using shapes::ellipse;
using shapes::fillStroke;
using shapes::roundedRect;

// FarmPictures.cpp lists its objects under this same sheet, so a name used there must not be used
// again here: allPictures() would throw.
constexpr const char* kSheet = "parts3.plist";
constexpr double kPi = std::numbers::pi;

void add(std::vector<Picture>& out, const std::string& name, int w, int h, std::function<void(cairo_t*)> draw) {
    out.push_back({name, w, h, kSheet, std::move(draw)});
}

// Painted from back to front: ground shadow, pole, cloth, star. The two map flags differ only in
// `cloth`, from which the darker edge is also derived.
void flag(cairo_t* cr, const Color& cloth) {
    ellipse(cr, 8, 47, 6, 2);
    Color{0, 0, 0, 0.2}.use(cr);
    cairo_fill(cr);
    shapes::strokeLine(cr, 8, 47, 8, 3, Color::hex(0x5a3a1a), 2.5);
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 4);
    // The upper edge waves from left to right; the lower one retraces the same curve backwards 18
    // units further down, so (18, 0) returns as (18, 18) and (24, 10) as (24, 28). Change both
    // curves together to keep the cloth evenly tall.
    cairo_curve_to(cr, 18, 0, 24, 10, 36, 6);
    cairo_line_to(cr, 36, 24);
    cairo_curve_to(cr, 24, 28, 18, 18, 9, 22);
    cairo_close_path(cr);
    fillStroke(cr, cloth, cloth.shade(0.5), 1.5);
    shapes::star(cr, 21, 14, 5, 2.2);
    Color::hex(0xffffff).use(cr);
    cairo_fill(cr);
}

void gun(cairo_t* cr) {
    roundedRect(cr, 2, 10, 34, 7, 3);
    fillStroke(cr, Color::hex(0x6a7a8a), Color::hex(0x2a3a4a), 1.2);
    // The stock is painted after the barrel and overlaps its rear end.
    cairo_new_path(cr);
    cairo_move_to(cr, 22, 16);
    cairo_line_to(cr, 40, 13);
    cairo_line_to(cr, 42, 26);
    cairo_line_to(cr, 30, 26);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0x9a5a2a), Color::hex(0x4a2a10), 1.2);
    shapes::strokeLine(cr, 8, 10, 8, 6, Color::hex(0x2a3a4a), 2);
}

void scope(cairo_t* cr) {
    const double c = 40;
    ellipse(cr, c, c, 36, 36);
    Color{1, 1, 1, 0.12}.use(cr);
    // Preserving the path lets the dark rim be stroked on the same circle. The fill is almost
    // transparent, so what lies behind the scope stays visible.
    cairo_fill_preserve(cr);
    Color::hex(0x1a1a1a).use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    ellipse(cr, c, c, 18, 18);
    Color::hex(0xd4202c).use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        // Quarter turns give the four hairs. Each runs from radius 8 to radius 38, leaving the
        // middle open for the red dot and passing 2 units beyond the rim's radius of 36; for i = 0
        // it goes from (48, 40) to (78, 40).
        const double a = i * kPi / 2;
        shapes::strokeLine(cr, c + 8 * std::cos(a), c + 8 * std::sin(a), c + 38 * std::cos(a), c + 38 * std::sin(a),
                           Color::hex(0x1a1a1a), 1.8);
    }
    ellipse(cr, c, c, 2, 2);
    Color::hex(0xd4202c).use(cr);
    cairo_fill(cr);
}

void dart(cairo_t* cr) {
    // drawn with its point at the lower left, where the game places the aim point
    shapes::strokeLine(cr, 2, 22, 14, 10, Color::hex(0x8a9aa8), 2.2);
    // The feathers come after the shaft and cover its upper end at (14, 10).
    cairo_new_path(cr);
    cairo_move_to(cr, 12, 8);
    cairo_line_to(cr, 22, 2);
    cairo_line_to(cr, 18, 12);
    cairo_line_to(cr, 24, 6);
    cairo_line_to(cr, 16, 16);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xe8364f), Color::hex(0x7a1020), 1);
}

// Collision boxes of a tree; never shown, so only a faint fill.
void box(cairo_t* cr, double w, double h) {
    cairo_rectangle(cr, 0, 0, w, h);
    Color{0.2, 0.5, 0.2, 0.25}.use(cr);
    cairo_fill(cr);
}

// The order is shadow, body, ridges, water, highlight, each lying over the one before.
void washtub(cairo_t* cr) {
    ellipse(cr, 65, 60, 62, 8);
    Color{0, 0, 0, 0.18}.use(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 4, 18);
    cairo_line_to(cr, 16, 58);
    cairo_curve_to(cr, 40, 66, 90, 66, 114, 58);
    cairo_line_to(cr, 126, 18);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xb8c4ce), Color::hex(0x4a5a6a), 2);
    for (const double y : {30.0, 46.0}) shapes::strokeLine(cr, 10, y, 120, y, Color::hex(0x8a9aa8), 1.2);
    // The water spans 65 - 61 = 4 to 65 + 61 = 126, exactly the corners of the body's top edge,
    // and hides that straight edge behind its curve.
    ellipse(cr, 65, 18, 61, 13);
    fillStroke(cr, Color::hex(0x7ec8f0), Color::hex(0x4a5a6a), 2);
    ellipse(cr, 50, 15, 22, 4);
    Color{1, 1, 1, 0.5}.use(cr);
    cairo_fill(cr);
}

void bucket(cairo_t* cr) {
    cairo_new_path(cr);
    // With y pointing down, the arc from pi to 2 pi is the upper half of the circle. It runs from
    // (6, 14) to (34, 14), the rim's corners, so the handle meets the bucket.
    cairo_arc(cr, 20, 14, 14, kPi, 2 * kPi);
    Color::hex(0x4a5a6a).use(cr);
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 6, 14);
    cairo_line_to(cr, 10, 38);
    cairo_line_to(cr, 30, 38);
    cairo_line_to(cr, 34, 14);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0x52a8e8), Color::hex(0x1f5f99), 1.5);
    // Same centre and half-width as the handle, so the water reaches both rim corners.
    ellipse(cr, 20, 14, 14, 3.5);
    fillStroke(cr, Color::hex(0xbfe6ff), Color::hex(0x1f5f99), 1.2);
}

void brush(cairo_t* cr) {
    roundedRect(cr, 3, 4, 30, 12, 5);
    fillStroke(cr, Color::hex(0xc8884a), Color::hex(0x5a3a1a), 1.2);
    // Nine bristles, 3.3 units apart, from x = 5 to x = 31.4 beneath the 30-unit back.
    for (int i = 0; i < 9; ++i) shapes::strokeLine(cr, 5 + i * 3.3, 16, 5 + i * 3.3, 22, Color::hex(0x8a6a2a), 1.4);
}

void foam(cairo_t* cr) {
    // Centre x, centre y and radius of each bubble. Later ones overlap earlier ones, so the order
    // of the list matters.
    const double b[][3] = {{30, 40, 22}, {58, 32, 26}, {88, 40, 22}, {45, 50, 18}, {75, 52, 18}, {60, 20, 16}};
    for (const auto& p : b) {
        ellipse(cr, p[0], p[1], p[2], p[2] * 0.85);
        fillStroke(cr, Color{1, 1, 1, 0.92}, Color::hex(0x9ad0f0), 1.5);
        // The highlight sits up and to the left by 0.35 of the radius: for the first bubble,
        // radius 22, that is 7.7 units, giving (22.3, 32.3).
        ellipse(cr, p[0] - p[2] * 0.35, p[1] - p[2] * 0.35, p[2] * 0.18, p[2] * 0.14);
        Color::hex(0xbfe6ff).use(cr);
        cairo_fill(cr);
    }
}

} // namespace

void addHuntPictures(std::vector<Picture>& out) {
    add(out, "frag.png", 40, 50, [](cairo_t* cr) { flag(cr, Color::hex(0xe8364f)); });
    add(out, "frag2.png", 40, 50, [](cairo_t* cr) { flag(cr, Color::hex(0x2f6fd6)); });
    // gun, scope, dart, washtub, bucket and brush have fixed coordinates that fit the sizes given
    // here. A new size here does not rescale the drawing.
    add(out, "gun.png", 44, 30, gun);
    add(out, "scope.png", 80, 80, scope);
    add(out, "darts.png", 26, 24, dart);
    add(out, "hunt01_tree.png", 110, 140, [](cairo_t* cr) { paintTree(cr, 110, 140); });
    add(out, "hunt01_treeA.png", 24, 136, [](cairo_t* cr) { box(cr, 24, 136); }); // trunk, full height
    add(out, "hunt01_treeB.png", 96, 70, [](cairo_t* cr) { box(cr, 96, 70); });   // crown band
    // Inset so the fence ends at 2 + 146 = 148 and 4 + 44 = 48, within the 150 x 50 picture.
    add(out, "hunt02_fence.png", 150, 50, [](cairo_t* cr) { paintWoodFence(cr, 2, 4, 146, 44, 6); });
    add(out, "washttub.png", 130, 70, washtub);
    add(out, "bucket.png", 40, 40, bucket);
    add(out, "tawashi.png", 36, 24, brush);
    // shown at half size over the tub, so drawn at twice the tub's width
    add(out, "bubble.png", 240, 140, [](cairo_t* cr) {
        // foam() is laid out in a 120 x 70 space, which doubling fits to 240 x 140; the outlines
        // double in width as well.
        cairo_scale(cr, 2, 2);
        foam(cr);
    });
}

} // namespace artgen
