// Full-screen pictures (backgrounds and the farm's ground and fence layers) and the
// popup frames: standalone files. Full-screen layers are 320 x 568 so that, centred,
// they also cover the 480-point screen.
#include "Catalogue.h"
#include "ItemArt.h"
#include "Shapes.h"
#include "UiKit.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace artgen {
namespace {

using shapes::ellipse;
using shapes::fillStroke;
using shapes::roundedRect;

constexpr int kW = 320;
constexpr int kH = 568;
constexpr double kPi = std::numbers::pi;

// The farm pen, in picture coordinates (y down): between the back and the front fence.
constexpr double kPenTop = 165;
// Both the ground and the fences take their position from these two values, so changing one moves
// the fill and its fence together. The pen is 305 high.
constexpr double kPenBottom = 470;

// The empty sheet name marks a standalone file; writeInventory lists such pictures under images
// instead of under a sheet.
void add(std::vector<Picture>& out, const std::string& name, int w, int h, std::function<void(cairo_t*)> draw) {
    out.push_back({name, w, h, "", std::move(draw)});
}

// A format with a single placeholder simply ignores b. Kind 1 and layer 2 with the fence format
// give fence_01_2.png. The result is cut at 63 characters.
std::string numbered(const char* format, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

// The gradient spans exactly the rectangle's height. The fill can leave the rectangle in the
// current path, so the path is cleared at the end; otherwise the next shape would be painted
// together with it.
void fillRect(cairo_t* cr, double x, double y, double w, double h, const Color& top, const Color& bottom) {
    cairo_rectangle(cr, x, y, w, h);
    shapes::fillVertical(cr, y, y + h, top, bottom);
    cairo_new_path(cr);
}

// The point (x, y) is the centre of the leftmost puff, and s scales both offsets and sizes. All
// puffs share a single fill, because separate translucent fills would show darker overlaps.
void cloud(cairo_t* cr, double x, double y, double s) {
    const double puffs[][3] = {{0, 0, 12}, {14, -6, 14}, {28, 0, 11}, {14, 4, 12}};
    for (const auto& p : puffs) ellipse(cr, x + p[0] * s, y + p[1] * s, p[2] * s, p[2] * s * 0.8);
    Color{1, 1, 1, 0.92}.use(cr);
    cairo_fill(cr);
}

// Paint this first: it covers the full width down to bottom, and the clouds sit at fixed heights
// whatever bottom is. Callers continue with ground from that same height.
void sky(cairo_t* cr, double bottom) {
    fillRect(cr, 0, 0, kW, bottom, Color::hex(0x7cc8f4), Color::hex(0xd8f0ff));
    cloud(cr, 40, 70, 1.0);
    cloud(cr, 210, 95, 0.8);
    cloud(cr, 150, 55, 0.6);
}

// The far ridge is painted first so that the near one overlaps it. The upper edge of the near hill
// never drops below y + 10, so a caller can start its ground there or a little lower without a
// gap, and that ground then hides the flat undersides at y + 30 and y + 40.
void hills(cairo_t* cr, double y, const Color& near, const Color& far) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y);
    cairo_curve_to(cr, 60, y - 40, 120, y - 30, 170, y - 10);
    cairo_curve_to(cr, 220, y - 45, 280, y - 40, kW, y - 15);
    cairo_line_to(cr, kW, y + 30);
    cairo_line_to(cr, 0, y + 30);
    cairo_close_path(cr);
    far.use(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, 0, y + 10);
    cairo_curve_to(cr, 90, y - 15, 200, y + 5, kW, y - 5);
    cairo_line_to(cr, kW, y + 40);
    cairo_line_to(cr, 0, y + 40);
    cairo_close_path(cr);
    near.use(cr);
    cairo_fill(cr);
}

// Scatters tufts by stepping with fixed strides and wrapping, so the same arguments give the same
// picture on each run. With seed 1 and i = 9, x is 346 wrapped to 26. y1 must be greater than y0,
// since the wrap divides by their difference.
void grassTufts(cairo_t* cr, double y0, double y1, const Color& c, int count, int seed) {
    for (int i = 0; i < count; ++i) {
        const double x = std::fmod(37.0 * i + seed * 13.0, kW);
        const double y = y0 + std::fmod(53.0 * i + seed * 7.0, y1 - y0);
        // Three blades share one root and lean 3 left, straight up and 3 right. They rise 5 above
        // the root, so they can stick out above y0.
        for (int k = -1; k <= 1; ++k) shapes::strokeLine(cr, x, y, x + k * 3, y - 5, c, 1);
    }
}

// The point (x, y) is the lower left corner of the walls. The roof trim reaches 4 to the left of
// it and the silo ends 84 to the right, which matters when placing the barn near an edge.
void barn(cairo_t* cr, double x, double y) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y - 34);
    cairo_line_to(cr, x + 30, y - 56);
    cairo_line_to(cr, x + 60, y - 34);
    cairo_line_to(cr, x + 60, y);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xc8402a), Color::hex(0x6a1a10), 1.5);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 4, y - 32);
    cairo_line_to(cr, x + 30, y - 58);
    cairo_line_to(cr, x + 64, y - 32);
    Color::hex(0xf4f4f4).use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    // The stroke before this emptied the path, so the door can start without clearing it.
    cairo_rectangle(cr, x + 20, y - 24, 20, 24);
    fillStroke(cr, Color::hex(0xf4f4f4), Color::hex(0x6a1a10), 1.2);
    shapes::strokeLine(cr, x + 20, y - 24, x + 40, y, Color::hex(0xc8402a), 1.5);
    shapes::strokeLine(cr, x + 40, y - 24, x + 20, y, Color::hex(0xc8402a), 1.5);
    roundedRect(cr, x + 66, y - 60, 18, 60, 8);
    fillStroke(cr, Color::hex(0xd8dee6), Color::hex(0x5a6a7a), 1.5);
}

// Painted back to front. The barn stands at y = 150, exactly where the meadow rectangle begins, so
// the meadow covers the base of the hills but leaves the barn visible.
void bgMain(cairo_t* cr) {
    sky(cr, 150);
    hills(cr, 130, Color::hex(0x8cd46a), Color::hex(0xa8dca0));
    barn(cr, 200, 150);
    fillRect(cr, 0, 150, kW, kH - 150, Color::hex(0x8cd46a), Color::hex(0x5fae3f));
    grassTufts(cr, 160, kH, Color::hex(0x4a9a30), 60, 1);
}

// Ground kinds: 0 earth, 1 wooden floor, 2 straw, 3 the grazing meadow.
void ground(cairo_t* cr, int kind) {
    // Only the pen is painted and the rest of the full-screen layer stays transparent. The kind
    // indexes the colour table directly, so it must be 0 to 3, even though the switch below has a
    // default branch.
    const double top = kPenTop, bottom = kPenBottom;
    roundedRect(cr, 6, top, kW - 12, bottom - top, 18);
    const Color colours[][2] = {{Color::hex(0xd8b07a), Color::hex(0xc0935a)},
                                {Color::hex(0xe0a860), Color::hex(0xc88a48)},
                                {Color::hex(0xf2dc8a), Color::hex(0xe0c060)},
                                {Color::hex(0x9ee07a), Color::hex(0x74c050)}};
    shapes::fillVertical(cr, top, bottom, colours[kind][0], colours[kind][1]);
    // The fill keeps the path, so this stroke outlines the same rounded rectangle in a darker tone
    // of its lower colour.
    colours[kind][1].shade(0.8).use(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_save(cr);
    // The stroke consumed the path, so the outline is built again as a clip. It keeps stones,
    // planks, straw and grass inside the rounded corners until the restore below lifts it.
    roundedRect(cr, 6, top, kW - 12, bottom - top, 18);
    cairo_clip(cr);
    switch (kind) {
        case 0:
            for (int i = 0; i < 40; ++i) {
                // The strides wrap at the pen's width and height. For i = 8, x is 328 wrapped to 8
                // and y is 165 + 231 = 396. The width cycles through 3, 4 and 5.
                ellipse(cr, std::fmod(41.0 * i, kW), top + std::fmod(67.0 * i, bottom - top), 3 + i % 3, 1.6);
                Color::hex(0xa07a48, 0.5).use(cr);
                cairo_fill(cr);
            }
            break;
        case 1:
            for (double y = top + 24; y < bottom; y += 24)
                shapes::strokeLine(cr, 0, y, kW, y, Color::hex(0x9a6a30), 1.2);
            // Plank joints are shifted by half a plank in odd rows: 30, 130, 230 against 80, 180,
            // 280. The thirteenth row starts at 453 and would end at 477, so the clip trims it at
            // the pen's edge.
            for (int row = 0; row * 24 + top < bottom; ++row)
                for (double x = (row % 2) * 50 + 30; x < kW; x += 100)
                    shapes::strokeLine(cr, x, top + row * 24, x, top + row * 24 + 24, Color::hex(0x9a6a30), 1);
            break;
        case 2:
            for (int i = 0; i < 160; ++i) {
                const double x = std::fmod(29.0 * i, kW), y = top + std::fmod(47.0 * i, bottom - top);
                // Angles from 0 up to pi cover every direction a plain line can have. The vertical
                // reach is 4 against 9 sideways, so the straw looks flattened.
                const double a = std::fmod(i * 0.7, kPi);
                shapes::strokeLine(cr, x, y, x + 9 * std::cos(a), y + 4 * std::sin(a), Color::hex(0xc89a30, 0.7), 1.1);
            }
            break;
        default:
            grassTufts(cr, top, bottom, Color::hex(0x4a9a30), 70, 3);
            for (int i = 0; i < 14; ++i) {
                // Keeps the flower centres at least 10 away from the pen's upper and lower edges.
                // For i = 3 the centre is (233, 181).
                const double x = std::fmod(71.0 * i + 20, kW), y = top + 10 + std::fmod(97.0 * i, bottom - top - 20);
                ellipse(cr, x, y, 2.5, 2.5);
                (i % 2 ? Color::hex(0xffffff) : Color::hex(0xf7d23a)).use(cr);
                cairo_fill(cr);
            }
            break;
    }
    cairo_restore(cr);
}

// Fence kinds: 0 wood, 1 the meadow's hedge, 2 white rails, 3 stone wall with flowers.
void fenceRow(cairo_t* cr, int kind, double y, double h) {
    switch (kind) {
        case 1:
            // Starts left of the canvas and runs past its right side so that the hedge has no
            // visible ends.
            for (double x = -10; x < kW + 20; x += 26) {
                ellipse(cr, x, y + h * 0.5, 18, h * 0.55);
                fillStroke(cr, Color::hex(0x3f9a3a), Color::hex(0x1f5a1a), 1.2);
            }
            break;
        case 2: {
            const Color paint = Color::hex(0xfafafa), edge = Color::hex(0x8a8a8a);
            // The rails go first so that the pickets lie over them. For h = 30 they start 7.5 and
            // 18 below the top and are 4.2 thick.
            for (const double ry : {0.25, 0.6}) {
                roundedRect(cr, 0, y + h * ry, kW, h * 0.14, 2);
                fillStroke(cr, paint, edge, 1.2);
            }
            for (double x = 4; x < kW; x += 22) {
                roundedRect(cr, x, y, 9, h, 3);
                fillStroke(cr, paint, edge, 1.2);
            }
            break;
        }
        case 3:
            // Two courses of stones, the second shifted by half of the 28 step so that the joints
            // do not line up. Each stone leaves a gap of 2 to its neighbours.
            for (int row = 0; row < 2; ++row) {
                for (double x = (row % 2) * -14; x < kW; x += 28) {
                    roundedRect(cr, x + 1, y + row * h * 0.5 + 1, 26, h * 0.5 - 2, 5);
                    fillStroke(cr, Color::hex(0xb8b0a4), Color::hex(0x6a645a), 1.2);
                }
            }
            for (double x = 12; x < kW; x += 46) {
                ellipse(cr, x, y - 2, 3.5, 3.5);
                fillStroke(cr, Color::hex(0xf78fb0), Color::hex(0xb0466a), 0.8);
            }
            break;
        default: paintWoodFence(cr, 0, y, kW, h, 15); break;
    }
}

// Each row straddles its edge of the pen: the back one covers 143 to 173 around 165, the front one
// 458 to 488 around 470. The ground's border is therefore hidden where the fence is solid.
void fence(cairo_t* cr, int kind, bool front) {
    if (front)
        fenceRow(cr, kind, kPenBottom - 12, 30);
    else
        fenceRow(cr, kind, kPenTop - 22, 30);
}

// The point (x, y) is the middle of the sack's base; c colours only the mark on its front.
void sack(cairo_t* cr, double x, double y, const Color& c) {
    cairo_new_path(cr);
    cairo_move_to(cr, x - 12, y);
    cairo_curve_to(cr, x - 16, y - 20, x - 10, y - 30, x - 6, y - 32);
    cairo_line_to(cr, x + 6, y - 32);
    cairo_curve_to(cr, x + 10, y - 30, x + 16, y - 20, x + 12, y);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xe8d4a8), Color::hex(0x8a6a3a), 1.2);
    ellipse(cr, x, y - 15, 6, 5);
    c.use(cr);
    cairo_fill(cr);
}

// Here y is the top of the board, and the jars stand on it, reaching 14 above. The count follows
// from the width: w = 90 gives 6 jars, the last ending at x + 86.
void shelf(cairo_t* cr, double x, double y, double w) {
    roundedRect(cr, x, y, w, 6, 2);
    fillStroke(cr, Color::hex(0xb07a4a), Color::hex(0x5e3a1a), 1);
    for (int i = 0; i < int(w / 14); ++i) {
        const double jx = x + 6 + i * 14;
        roundedRect(cr, jx, y - 14, 10, 14, 3);
        fillStroke(cr, i % 2 ? Color::hex(0xf7d23a, 0.9) : Color::hex(0xf78fb0, 0.9), Color::hex(0x7a5a3a), 0.8);
    }
}

void bgCenter(cairo_t* cr) {
    fillRect(cr, 0, 0, kW, kH, Color::hex(0xfbe8c8), Color::hex(0xf0d0a0));
    // The factor 0.62 is the line between wall and floor, about y = 352. It is repeated for the
    // stripes, the floor, the boards and the sacks, so all of them must change together.
    for (double x = 0; x < kW; x += 32)
        fillRect(cr, x, 0, 16, kH * 0.62, Color::hex(0xf8dcb0, 0.6), Color::hex(0xf0cc98, 0.6));
    // a window onto the fields, and shelves of jars along the walls
    roundedRect(cr, 120, 110, 80, 70, 6);
    fillStroke(cr, Color::hex(0xbfe6ff), Color::hex(0x8a5a2a), 4);
    ellipse(cr, 160, 175, 50, 14);
    Color::hex(0x8cd46a).use(cr);
    cairo_fill(cr);
    // The window bars come after the sky and the field so that they cross in front of both.
    shapes::strokeLine(cr, 160, 110, 160, 180, Color::hex(0x8a5a2a), 3);
    shapes::strokeLine(cr, 120, 145, 200, 145, Color::hex(0x8a5a2a), 3);
    shelf(cr, 10, 150, 90);
    shelf(cr, 220, 150, 90);
    shelf(cr, 10, 230, 90);
    shelf(cr, 220, 230, 90);
    fillRect(cr, 0, kH * 0.62, kW, kH * 0.38, Color::hex(0xc8884a), Color::hex(0xa06a30));
    for (double y = kH * 0.62 + 20; y < kH; y += 22) shapes::strokeLine(cr, 0, y, kW, y, Color::hex(0x8a5a22), 1);
    const std::uint32_t marks[] = {0xe8364f, 0x2fa35a, 0xf2b705, 0x2f6fd6};
    // The extra 170 sends the last two sacks to the other side: they stand at x = 22, 48, 244 and
    // 270, leaving the middle free. Their base is 8 below the wall line, so the floor has to be
    // painted before them.
    for (int i = 0; i < 4; ++i) sack(cr, 22 + i * 26 + (i > 1 ? 170 : 0), kH * 0.62 + 8, Color::hex(marks[i]));
    // shop awning
    for (int i = 0; i < 8; ++i) {
        // Eight strips of 40 fill the 320 width. With y pointing down, the arc from 0 to pi runs
        // from the right corner through the bottom to the left, giving each strip a rounded lower
        // end.
        cairo_new_path(cr);
        cairo_move_to(cr, i * 40, 44);
        cairo_line_to(cr, i * 40 + 40, 44);
        cairo_line_to(cr, i * 40 + 40, 80);
        cairo_arc(cr, i * 40 + 20, 80, 20, 0, kPi);
        cairo_close_path(cr);
        (i % 2 ? Color::hex(0xffffff) : Color::hex(0xe8364f)).use(cr);
        cairo_fill(cr);
    }
}

void bgMap(cairo_t* cr) {
    fillRect(cr, 0, 0, kW, kH, Color::hex(0xf4e4bc), Color::hex(0xe8d098));
    // areas: forest (upper left), plain (upper right), pond (lower left), practice field (lower right)
    for (int i = 0; i < 7; ++i) {
        // The tree takes only a size, so it is placed by moving the origin, and the restore keeps
        // these shifts from adding up. Integer division puts four trees in the first row and three
        // in the second: i = 5 lands at (50, 165).
        cairo_save(cr);
        cairo_translate(cr, 20 + (i % 4) * 30, 120 + (i / 4) * 45);
        paintTree(cr, 40, 52);
        cairo_restore(cr);
    }
    ellipse(cr, 235, 170, 75, 55);
    Color::hex(0xb8e08a).use(cr);
    cairo_fill(cr);
    ellipse(cr, 85, 390, 70, 45);
    fillStroke(cr, Color::hex(0x8a6a4a), Color::hex(0x5a3a1a), 2);
    ellipse(cr, 80, 385, 40, 22);
    Color::hex(0x7ec8f0).use(cr);
    cairo_fill(cr);
    roundedRect(cr, 180, 340, 120, 90, 10);
    Color::hex(0x9ee07a).use(cr);
    cairo_fill(cr);
    paintWoodFence(cr, 180, 410, 120, 22, 5);
    const double dash[] = {6, 5};
    // The dash pattern stays in the context until it is changed. Without the reset after the
    // stroke, the grass and the map's border would be dashed too.
    cairo_set_dash(cr, dash, 2, 0);
    cairo_new_path(cr);
    cairo_move_to(cr, 100, 220);
    cairo_curve_to(cr, 160, 280, 120, 330, 90, 360);
    // This second move begins a separate trail in the same path, so one stroke draws both without
    // joining them.
    cairo_move_to(cr, 230, 230);
    cairo_curve_to(cr, 250, 280, 240, 310, 240, 340);
    Color::hex(0xa0522d).use(cr);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    grassTufts(cr, 130, 210, Color::hex(0x6a9a30), 18, 4);
    // compass rose
    shapes::star(cr, 160, 505, 22, 5, 4);
    fillStroke(cr, Color::hex(0xd4202c, 0.85), Color::hex(0x7a1a10), 1.2);
    ellipse(cr, 160, 505, 4, 4);
    Color::hex(0xfff4dc).use(cr);
    cairo_fill(cr);
    // The border is drawn last so that it lies over anything reaching the edge of the map.
    roundedRect(cr, 4, 4, kW - 8, kH - 8, 14);
    Color::hex(0xa07a40).use(cr);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void bgOption(cairo_t* cr) {
    fillRect(cr, 0, 0, kW, kH, Color::hex(0xfff0f4), Color::hex(0xffe0ea));
    for (int row = 0; row < 20; ++row) {
        for (int col = 0; col < 6; ++col) {
            // Odd rows move right by 30, half the column step, which staggers the faces: row 0
            // starts at x = 10, row 1 at x = 40. The pattern runs past the right and lower edges
            // so that no bare strip is left.
            const double x = col * 60 + (row % 2) * 30 + 10, y = row * 32 + 10;
            ellipse(cr, x, y, 9, 7); // a pig face pattern
            Color::hex(0xf7c0d0, 0.7).use(cr);
            cairo_fill(cr);
            ellipse(cr, x, y + 1.5, 3.5, 2.5);
            Color::hex(0xf09ab4, 0.7).use(cr);
            cairo_fill(cr);
        }
    }
}

void bgShipping(cairo_t* cr) {
    sky(cr, 260);
    hills(cr, 250, Color::hex(0x8cd46a), Color::hex(0xa8dca0));
    fillRect(cr, 0, 260, kW, kH - 260, Color::hex(0x8cd46a), Color::hex(0x5fae3f));
    // the road runs off into the distance
    cairo_new_path(cr);
    // The road widens from 20 at the horizon to 260 at the bottom of the canvas, which gives the
    // impression of depth.
    cairo_move_to(cr, 150, 262);
    cairo_line_to(cr, 170, 262);
    cairo_line_to(cr, 290, kH);
    cairo_line_to(cr, 30, kH);
    cairo_close_path(cr);
    shapes::fillVertical(cr, 262, kH, Color::hex(0xb0a290), Color::hex(0x8a7a68));
    // Drops the road outline, which the gradient fill may have left in the path, before the centre
    // line is drawn.
    cairo_new_path(cr);
    for (int i = 0; i < 8; ++i) {
        const double t0 = i / 8.0, t1 = t0 + 0.05;
        // Squaring t packs the dashes near the horizon and stretches them towards the viewer. The
        // first is under 1 long and 1 thick; the last runs from about 496 to 524 and is over 5
        // thick.
        const auto yAt = [](double t) { return 262 + (kH - 262) * t * t; };
        shapes::strokeLine(cr, 160, yAt(t0), 160, yAt(t1), Color::hex(0xffffff), 1 + 5 * t0);
    }
}

void bgBook(cairo_t* cr) {
    fillRect(cr, 0, 0, kW, kH, Color::hex(0x6a4a2a), Color::hex(0x4a3018));
    // The page ends at 56 + 488 = 544, which is the same kH - 24 the gradient uses. Change the
    // height and the gradient's end together.
    roundedRect(cr, 12, 56, kW - 24, kH - 80, 10);
    shapes::fillVertical(cr, 56, kH - 24, Color::hex(0xfffaf0), Color::hex(0xf4e8d0));
    Color::hex(0x3a2010).use(cr);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // shading along the spine and a ribbon bookmark
    cairo_rectangle(cr, kW / 2.0 - 14, 58, 28, kH - 84);
    // The gradient is as wide as the strip and fades to full transparency on both sides, so the
    // shading has no hard edge on the page.
    cairo_pattern_t* spine = cairo_pattern_create_linear(kW / 2.0 - 14, 0, kW / 2.0 + 14, 0);
    cairo_pattern_add_color_stop_rgba(spine, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(spine, 0.5, 0.4, 0.25, 0.1, 0.18);
    cairo_pattern_add_color_stop_rgba(spine, 1, 0, 0, 0, 0);
    cairo_set_source(cr, spine);
    cairo_fill(cr);
    // The context holds its own reference to the pattern, so ours must be released here or the
    // pattern would leak.
    cairo_pattern_destroy(spine);
    shapes::strokeLine(cr, kW / 2.0, 60, kW / 2.0, kH - 28, Color::hex(0xd8c8a8), 2);
    cairo_new_path(cr);
    cairo_move_to(cr, 262, 50);
    cairo_line_to(cr, 278, 50);
    cairo_line_to(cr, 278, 110);
    cairo_line_to(cr, 270, 102);
    cairo_line_to(cr, 262, 110);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xe8364f), Color::hex(0x8a1020), 1);
    for (int i = 0; i < 10; ++i) { // paw prints on the cover
        // Alternates between y = 30 and y = 556, the strips of cover above and below the page, so
        // the prints do not land on the paper.
        const double x = std::fmod(67.0 * i + 20, kW), y = i % 2 ? 30.0 : kH - 12.0;
        ellipse(cr, x, y, 5, 4);
        Color::hex(0x8a6a4a, 0.6).use(cr);
        cairo_fill(cr);
    }
}

// Area 3 is painted completely in its own branch and returns early. Area 1 gets darker greens and
// a row of trees; any other value gets the open field.
void bgHunt(cairo_t* cr, int area) {
    if (area == 3) { // the washing pond
        sky(cr, 140);
        fillRect(cr, 0, 140, kW, kH - 140, Color::hex(0x9ad07a), Color::hex(0x6aa84a));
        ellipse(cr, 160, 300, 150, 110);
        fillStroke(cr, Color::hex(0x8a6a4a), Color::hex(0x5a3a1a), 2);
        for (int i = 0; i < 12; ++i) {
            // The wrapping keeps the centres within x 60 to 260 and y 240 to 360, well inside the
            // pond.
            ellipse(cr, 60 + std::fmod(47.0 * i, 200), 240 + std::fmod(31.0 * i, 120), 8, 4);
            Color::hex(0x6a4a2a, 0.7).use(cr);
            cairo_fill(cr);
        }
        grassTufts(cr, 420, kH, Color::hex(0x3a8a2a), 40, 5);
        return;
    }
    sky(cr, 170);
    hills(cr, 160, area == 1 ? Color::hex(0x3f9a3a) : Color::hex(0x9ad07a), Color::hex(0x8ac890));
    fillRect(cr, 0, 170, kW, kH - 170, area == 1 ? Color::hex(0x6ab84a) : Color::hex(0xb8e07a),
             area == 1 ? Color::hex(0x3f8a2a) : Color::hex(0x8ac050));
    if (area == 1) {
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            // Trees start left of the canvas at -10, and every second one sits 12 lower. They are
            // painted after the ground because their feet reach below its upper edge at 170.
            cairo_translate(cr, -10 + i * 58, 100 + (i % 2) * 12);
            paintTree(cr, 60, 80);
            cairo_restore(cr);
        }
    }
    grassTufts(cr, 200, kH, area == 1 ? Color::hex(0x2f6a1f) : Color::hex(0x6a9a30), 70, area);
}

void newsSheet(cairo_t* cr) {
    // These must match the size given for news.png in addScenePictures, as the canvas is created
    // from that entry.
    const double w = 300, h = 420;
    roundedRect(cr, 3, 4, w - 6, h - 6, 4);
    Color{0, 0, 0, 0.25}.use(cr);
    cairo_fill(cr);
    // The sheet covers the shadow painted before it, except for a strip of 3 along the bottom.
    roundedRect(cr, 1, 1, w - 4, h - 6, 4);
    fillStroke(cr, Color::hex(0xf8f4ea), Color::hex(0x8a8478), 1.5);
    // the masthead and date are written in black between these rules
    shapes::strokeLine(cr, 12, 12, w - 16, 12, Color::hex(0x3a3a3a), 2.5);
    shapes::strokeLine(cr, 12, 16, w - 16, 16, Color::hex(0x3a3a3a), 1);
    shapes::strokeLine(cr, 12, 84, w - 16, 84, Color::hex(0x3a3a3a), 1);
    // Faint lines stand in for print in two columns, x 14 to 142 and 154 to 282, each 128 wide.
    // They begin 12 below the last rule and stop short of the lower margin.
    for (double y = 96; y < h - 20; y += 12) {
        shapes::strokeLine(cr, 14, y, w / 2 - 8, y, Color::hex(0xdcd6c8), 1);
        shapes::strokeLine(cr, w / 2 + 4, y, w - 18, y, Color::hex(0xdcd6c8), 1);
    }
}

} // namespace

// Only registers the pictures: each entry carries its size and a function that draws it when
// called. That size has to agree with the coordinates the function uses.
void addScenePictures(std::vector<Picture>& out) {
    add(out, "bg_main.png", kW, kH, bgMain);
    add(out, "bg_center.png", kW, kH, bgCenter);
    add(out, "bg_map.png", kW, kH, bgMap);
    add(out, "bg_option.png", kW, kH, bgOption);
    add(out, "bg_syukka.png", kW, kH, bgShipping);
    add(out, "bg_zukan.png", kW, kH, bgBook);
    for (int area = 1; area <= 3; ++area)
        add(out, numbered("bg_hunt_%02d.png", area), kW, kH, [area](cairo_t* cr) { bgHunt(cr, area); });
    for (int kind = 0; kind <= 3; ++kind) {
        add(out, numbered("ground%02d.png", kind), kW, kH, [kind](cairo_t* cr) { ground(cr, kind); });
        for (int layer = 1; layer <= 2; ++layer)
            add(out, numbered("fence_%02d_%d.png", kind, layer), kW, kH,
                [kind, layer](cairo_t* cr) { fence(cr, kind, layer == 2); });
    }
    struct PopupDef {
        const char* name;
        int w, h;
        std::uint32_t paper, border;
    };
    const PopupDef popups[] = {
        {"popupA.png", 240, 330, 0xfffaf0, 0xc8884a}, {"popupB.png", 270, 170, 0xfffaf0, 0xc8884a},
        {"popupC.png", 112, 96, 0xfffaf0, 0x6cc04a},  {"popupD.png", 300, 400, 0xfffaf0, 0xc8884a},
        {"popupE.png", 300, 400, 0xfff4f6, 0xf78fb0},
    };
    for (const auto& p : popups) {
        // The drawing function outlives this table, so it captures its own copies of the size and
        // colours instead of references.
        const int w = p.w, h = p.h;
        const Color paper = Color::hex(p.paper), border = Color::hex(p.border);
        add(out, p.name, w, h, [=](cairo_t* cr) { ui::panel(cr, w, h, paper, border); });
    }
    add(out, "news.png", 300, 420, newsSheet);
}

} // namespace artgen
