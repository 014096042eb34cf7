// Food, droppings, bubbles ("foods") and the farm's objects and item icons ("parts3").
#include "Catalogue.h"
#include "ItemArt.h"
#include "PigLook.h"
#include "PigPainter.h"
#include "Shapes.h"
#include "TextPainter.h"
#include "UiKit.h"

#include <cstdio>
#include <numbers>

namespace artgen {
namespace {

using shapes::ellipse;
using shapes::fillStroke;

// The sheets these pictures are listed under. A name may not repeat within a sheet, or
// allPictures() throws.
constexpr const char* kFoods = "foods.plist";
constexpr const char* kObjects = "parts3.plist";

// A format with one placeholder simply ignores `b`, as printf drops surplus arguments, so one
// helper serves "food_%02d.png" and "ficon_%02d_%d.png". Results are cut at 63 characters.
std::string numbered(const char* format, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

void addFood(std::vector<Picture>& out) {
    // Kind 0 gets a food picture here but no button icon, as the loop below starts at 1.
    for (int kind = 0; kind <= 8; ++kind)
        out.push_back(
            {numbered("food_%02d.png", kind), 40, 34, kFoods, [kind](cairo_t* cr) { paintFood(cr, kind, 40, 34); }});
    for (int kind = 1; kind <= 8; ++kind) {
        for (int look = 1; look <= 2; ++look) {
            // The painters run after these loops have ended, so they capture the loop variables by
            // value.
            out.push_back({numbered("ficon_%02d_%d.png", kind, look), 40, 40, kFoods, [kind, look](cairo_t* cr) {
                               const ui::State state = look == 2 ? ui::State::Pressed : ui::State::Normal;
                               ui::button(cr, 40, 40, ui::kCream, state, "", 10);
                               cairo_save(cr);
                               // In the pressed look the food sits 2 units lower, at y = 6 instead
                               // of 4.
                               cairo_translate(cr, 3, 4 + (look == 2 ? 2 : 0));
                               paintFood(cr, kind, 34, 30);
                               cairo_restore(cr);
                           }});
        }
    }
}

// `squash` is 0 for the first frame and 1 for the second. At 1 the pile sinks by one unit while
// each layer gets 5% wider and 5% flatter: the bottom one goes from 10 by 5.5 to 10.5 by 5.225,
// measured from its centre.
void dropping(cairo_t* cr, double squash) {
    const Color brown = Color::hex(0x8a5a2a), edge = Color::hex(0x4a2a10);
    // Centre x, centre y and half-width of each layer, from the bottom up, so that an upper layer
    // covers the one beneath it.
    const double layers[][3] = {{13, 16, 10}, {13, 10.5, 7.5}, {13, 6, 4.5}};
    for (const auto& l : layers) {
        ellipse(cr, l[0], l[1] + squash, l[2] * (1 + squash * 0.05), l[2] * 0.55 * (1 - squash * 0.05));
        fillStroke(cr, brown, edge, 1.2);
    }
    ellipse(cr, 10, 14 + squash, 2.5, 1.2);
    Color{1, 1, 1, 0.35}.use(cr);
    cairo_fill(cr);
    // stink lines wave between the two frames
    for (int i = 0; i < 2; ++i) {
        cairo_new_path(cr);
        const double x = 5 + i * 16;
        cairo_move_to(cr, x, 8);
        // With squash 0 the control points lie 2 units to either side of x and the line bends;
        // with 1 both fall on x and it is straight.
        cairo_curve_to(cr, x - 2 + squash * 2, 5, x + 2 - squash * 2, 3, x, 0.5);
        Color::hex(0x8aa040, 0.7).use(cr);
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
}

// `t` runs from 0 to 1 and makes the cloud drift right, rise and swell: the first puff moves from
// (14, 25) to (16, 22) and its radius grows from 9 to 10.08.
void smokePuff(cairo_t* cr, double t) {
    const double puffs[][3] = {{14, 25, 9}, {26, 23, 9.5}, {20, 15, 8.5}, {31, 14, 6}};
    for (const auto& p : puffs) {
        ellipse(cr, p[0] + t * 2, p[1] - t * 3, p[2] * (1 + t * 0.12), p[2] * (1 + t * 0.12));
        fillStroke(cr, Color::hex(0xe8e8e8, 0.92), Color::hex(0x8a8a8a), 1.2);
    }
}

// Bubbles 1-5: a meal's gain (4 kg down to none); 6 asleep; 7 refusing the food.
void bubble(cairo_t* cr, int n) {
    // The tail is added to the ellipse's path before the one fillStroke, so both share fill and
    // outline. Its open side, from (15, 27) back to (8, 24), lies inside the ellipse.
    ellipse(cr, 20, 15, 18, 13);
    cairo_move_to(cr, 8, 24);
    cairo_line_to(cr, 3, 33);
    cairo_line_to(cr, 15, 27);
    fillStroke(cr, Color::hex(0xffffff), Color::hex(0x7a5a3a), 1.4);
    TextStyle s;
    s.size = 13;
    if (n <= 4) {
        shapes::heart(cr, 9, 15, 4.5);
        Color::hex(0xf06a8a).use(cr);
        cairo_fill(cr);
        s.color = Color::hex(0xe05a00);
        char gain[16];
        // Bubble 1 reads "+4" and bubble 4 reads "+1".
        std::snprintf(gain, sizeof gain, "+%d", 5 - n);
        drawText(cr, gain, 14, 3, 24, 24, s);
    } else if (n == 5) {
        s.color = Color::hex(0x8a8a8a);
        drawText(cr, "…", 4, 3, 32, 24, s);
    } else if (n == 6) {
        s.color = Color::hex(0x2f6fd6);
        drawText(cr, "Zzz", 4, 3, 32, 24, s);
    } else {
        // Two crossed strokes make the refusal mark.
        shapes::strokeLine(cr, 14, 9, 26, 21, Color::hex(0xd4202c), 3);
        shapes::strokeLine(cr, 26, 9, 14, 21, Color::hex(0xd4202c), 3);
    }
}

void addFarmActors(std::vector<Picture>& out) {
    for (int f = 1; f <= 2; ++f) {
        out.push_back(
            {numbered("unchi_1_%d.png", f), 26, 22, kFoods, [f](cairo_t* cr) { dropping(cr, f == 2 ? 1.0 : 0.0); }});
        // Frames 1 and 2 become t = 0 and t = 1.
        out.push_back({numbered("smoke_%d.png", f), 42, 36, kFoods, [f](cairo_t* cr) { smokePuff(cr, f - 1.0); }});
    }
    for (int n = 1; n <= 7; ++n)
        out.push_back({numbered("fukidashi%d.png", n), 40, 34, kFoods, [n](cairo_t* cr) { bubble(cr, n); }});
}

// The tile fills a 48 x 48 picture but for a 2-unit margin. fillVertical has to leave the path in
// place, because the stroke after it outlines the same rounded rectangle.
void iconBackdrop(cairo_t* cr) {
    shapes::roundedRect(cr, 2, 2, 44, 44, 10);
    shapes::fillVertical(cr, 2, 46, Color::hex(0xfffbea), Color::hex(0xf2e4c4));
    Color::hex(0xb08a5a).use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void planks(cairo_t* cr, const Color& wood) {
    shapes::roundedRect(cr, 8, 12, 32, 26, 3);
    fillStroke(cr, wood, wood.shade(0.5), 1.2);
    // Three joints at y = 18.5, 25 and 31.5 split the 26-unit height into four boards of 6.5.
    for (int i = 1; i < 4; ++i) shapes::strokeLine(cr, 8, 12 + i * 6.5, 40, 12 + i * 6.5, wood.shade(0.6), 0.8);
}

void itemIcon(cairo_t* cr, int item) {
    iconBackdrop(cr);
    // Saved after the tile is drawn, so that the shifts and scales made in the cases below are
    // undone by the one restore at the end.
    cairo_save(cr);
    switch (item) {
        case 1:
            cairo_translate(cr, 6, 3);
            paintRobot(cr, 36, 40);
            break;
        case 2:
            // the cleaning pig's 72 x 60 farm picture, shrunk into the tile like the other icons
            cairo_translate(cr, 4, 8);
            // 72 x 60 shrinks to 40 x 33.3, which from (4, 8) ends at about (44, 41.3), inside the
            // tile.
            cairo_scale(cr, 40.0 / 72, 40.0 / 72);
            paintPig(cr, pigLookFor(902), 1, 72, 60);
            break;
        case 3: paintSyringe(cr, 48, 48); break;
        case 4:
            cairo_translate(cr, 5, 10);
            paintAircon(cr, 38, 28);
            // This shift adds to the one before it: the fan starts at (15, 26), over the lower
            // part of the aircon.
            cairo_translate(cr, 10, 16);
            paintFan(cr, 16, 16);
            break;
        case 5: planks(cr, Color::hex(0xd8a060)); break;
        case 6: planks(cr, Color::hex(0xf0d27a)); break;
        case 7:
            // The green ground goes down first so that the fence stands in front of it.
            shapes::roundedRect(cr, 6, 20, 36, 20, 4);
            fillStroke(cr, Color::hex(0x7ccf5a), Color::hex(0x2f7a1f), 1.2);
            paintWoodFence(cr, 6, 14, 36, 14, 3);
            break;
        case 8:
        case 9: {
            paintWoodFence(cr, 6, 16, 36, 18, 3);
            TextStyle s;
            s.size = 16;
            s.color = Color::hex(0xffffff);
            s.outline = 1.8;
            s.outlineColor = Color::hex(0x2f7a1f);
            // Drawn after the fence, with a dark green outline to keep the white figure readable
            // on top of it.
            drawText(cr, item == 8 ? "+1" : "+2", 14, 4, 30, 16, s);
            break;
        }
        case 10:
        case 11:
            // paintTicket takes no size; its picture elsewhere is 60 x 38. Centring that on 48 x
            // 48 gives (48 - 60) / 2 = -6 and (48 - 38) / 2 = 5.
            cairo_translate(cr, -6, 5);
            paintTicket(cr, item == 11);
            break;
        // Item 12, the last number addObjects asks for, lands here.
        default:
            cairo_translate(cr, 10, 4);
            paintPostBox(cr, 28, 40);
            break;
    }
    cairo_restore(cr);
}

void addObjects(std::vector<Picture>& out) {
    for (int item = 1; item <= 12; ++item)
        out.push_back(
            {numbered("itemicon%02d.png", item), 48, 48, kObjects, [item](cairo_t* cr) { itemIcon(cr, item); }});
    // the vaccine icon resting at the farm's left edge (x = 20); lifted it shows the syringe (itemicon03)
    out.push_back({"itemicon01_1.png", 36, 36, kObjects, [](cairo_t* cr) {
                       // 48 x 0.75 = 36, so the tile and bottle can keep their usual 48-unit
                       // coordinates in this smaller picture.
                       cairo_scale(cr, 0.75, 0.75);
                       iconBackdrop(cr);
                       paintVaccineBottle(cr, 48, 48);
                   }});
    out.push_back({"vaccine.png", 48, 48, kObjects, [](cairo_t* cr) {
                       ellipse(cr, 24, 24, 22, 22);
                       fillStroke(cr, Color::hex(0x4cd07a, 0.9), Color::hex(0xffffff), 2.5);
                       // Both bars go into one path. They run in the same direction, so under
                       // cairo's default winding rule the square where they cross is filled too.
                       cairo_rectangle(cr, 12, 20, 24, 8);
                       cairo_rectangle(cr, 20, 12, 8, 24);
                       Color::hex(0xffffff).use(cr);
                       cairo_fill(cr);
                   }});
    // Here and below the size is given twice, once for the picture and once for the painter;
    // change both together.
    out.push_back({"truck.png", 130, 80, kObjects, [](cairo_t* cr) { paintTruck(cr, 130, 80); }});
    out.push_back({"item01.png", 40, 44, kObjects, [](cairo_t* cr) { paintRobot(cr, 40, 44); }});
    out.push_back({"aircon.png", 52, 34, kObjects, [](cairo_t* cr) { paintAircon(cr, 52, 34); }});
    out.push_back({"fan.png", 20, 20, kObjects, [](cairo_t* cr) { paintFan(cr, 20, 20); }});
    out.push_back({"post.png", 30, 46, kObjects, [](cairo_t* cr) { paintPostBox(cr, 30, 46); }});
    out.push_back({"newspaper.png", 26, 18, kObjects, [](cairo_t* cr) { paintNewspaper(cr, 26, 18); }});
}

} // namespace

void addFarmPictures(std::vector<Picture>& out) {
    addFood(out);
    addFarmActors(out);
    addObjects(out);
}

} // namespace artgen
