// Icons and marks without words, shared by both languages ("parts"), plus the
// sparkle particle's texture.
#include "Catalogue.h"
#include "ItemArt.h"
#include "Publisher.h"
#include "Shapes.h"
#include "TextPainter.h"
#include "UiKit.h"

#include <cmath>
#include <cstdio>
#include <numbers>

namespace artgen {
namespace {

using shapes::ellipse;
using shapes::fillStroke;
using ui::State;

// The sheet add() puts each picture on. Names must be unique within it, or allPictures() throws.
constexpr const char* kSheet = "parts.plist";
constexpr double kPi = std::numbers::pi;

// For formats with a single number; a result longer than 63 characters would be cut.
std::string numbered(const char* format, int a) {
    char buf[64];
    std::snprintf(buf, sizeof buf, format, a);
    return buf;
}

void add(std::vector<Picture>& out, const std::string& name, int w, int h, std::function<void(cairo_t*)> draw) {
    out.push_back({name, w, h, kSheet, std::move(draw)});
}

// The tip lies 0.6 s ahead of cx and the flat side 0.4 s behind it, with `d` mirroring both for
// the left arrow. For cx = 27, s = 22 and `right` set, the tip is at x = 40.2 and the flat side at
// x = 18.2.
void triangle(cairo_t* cr, double cx, double cy, double s, bool right) {
    const double d = right ? 1 : -1;
    cairo_new_path(cr);
    cairo_move_to(cr, cx + d * s * 0.6, cy);
    cairo_line_to(cr, cx - d * s * 0.4, cy - s * 0.6);
    cairo_line_to(cr, cx - d * s * 0.4, cy + s * 0.6);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xffffff), Color::hex(0x1f5f99), 1.2);
}

void addArrows(std::vector<Picture>& out) {
    // Direction 1 points left and 2 points right; look 2 is the pressed state.
    for (int dir = 1; dir <= 2; ++dir) {
        for (int look = 1; look <= 2; ++look) {
            add(out, "arrow" + std::to_string(dir) + "_" + std::to_string(look) + ".png", 50, 50,
                [dir, look](cairo_t* cr) {
                    ui::roundFace(cr, 25, 24, 22, ui::kBlue, look == 2 ? State::Pressed : State::Normal);
                    // The triangle is moved 2 units towards the side it points to, and 1.5 down
                    // when pressed.
                    triangle(cr, 25 + (dir == 2 ? 2 : -2), 24 + (look == 2 ? 1.5 : 0), 22, dir == 2);
                });
        }
    }
    add(out, "arrowtutorial.png", 40, 50, [](cairo_t* cr) {
        cairo_new_path(cr);
        cairo_move_to(cr, 20, 48);
        cairo_line_to(cr, 2, 24);
        cairo_line_to(cr, 12, 24);
        cairo_line_to(cr, 12, 2);
        cairo_line_to(cr, 28, 2);
        cairo_line_to(cr, 28, 24);
        cairo_line_to(cr, 38, 24);
        cairo_close_path(cr);
        // fillVertical keeps the path, which the stroke below then outlines.
        shapes::fillVertical(cr, 0, 50, Color::hex(0xffd84a), Color::hex(0xff7a1a));
        Color::hex(0xa03a00).use(cr);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    });
    for (int look = 1; look <= 2; ++look) {
        add(out, numbered("closebutton_%d.png", look), 34, 34, [look](cairo_t* cr) {
            ui::roundFace(cr, 17, 16, 15, ui::kRed, look == 2 ? State::Pressed : State::Normal);
            // The cross moves down with the pressed look, like the triangles of the arrows.
            const double o = look == 2 ? 1.5 : 0;
            shapes::strokeLine(cr, 11, 10 + o, 23, 22 + o, Color::hex(0xffffff), 3.5);
            shapes::strokeLine(cr, 23, 10 + o, 11, 22 + o, Color::hex(0xffffff), 3.5);
        });
    }
}

// The ribbon is painted first and the disc over its lower end. The ring, the inner disc and the
// figure all take shades of `metal`, so a new metal needs one colour only.
void medal(cairo_t* cr, const Color& metal, int rank) {
    cairo_new_path(cr);
    cairo_move_to(cr, 9, 0);
    cairo_line_to(cr, 16, 14);
    cairo_line_to(cr, 20, 14);
    cairo_line_to(cr, 27, 0);
    cairo_close_path(cr);
    // Rank 1 gets a red ribbon and rank 2 a blue one; any other rank gets green.
    fillStroke(cr, Color::hex(rank == 1 ? 0xe8364f : rank == 2 ? 0x2f6fd6 : 0x2fa35a), Color::hex(0x333333), 1);
    ellipse(cr, 18, 24, 12, 12);
    fillStroke(cr, metal, metal.shade(0.5), 1.5);
    // A lighter disc of radius 8.5 on one of radius 12 leaves a rim 3.5 units wide.
    ellipse(cr, 18, 24, 8.5, 8.5);
    metal.shade(1.2).use(cr);
    cairo_fill(cr);
    TextStyle s;
    s.size = 12;
    s.color = metal.shade(0.45);
    drawText(cr, std::to_string(rank), 10, 16, 16, 16, s);
}

void addMarks(std::vector<Picture>& out) {
    // Indexed by rank - 1, so the list needs as many entries as the loop below has ranks.
    const std::uint32_t metals[] = {0xf5c518, 0xc8ccd4, 0xd08a4a};
    for (int rank = 1; rank <= 3; ++rank) {
        const Color metal = Color::hex(metals[rank - 1]);
        add(out, numbered("medal%d.png", rank), 36, 38, [metal, rank](cairo_t* cr) { medal(cr, metal, rank); });
    }
    add(out, "lock.png", 24, 28, [](cairo_t* cr) {
        cairo_new_path(cr);
        // The shackle is the upper half of a circle whose ends stop at y = 11, the top of the
        // body. The body is painted afterwards and covers the lower edge of those ends.
        cairo_arc(cr, 12, 11, 7, kPi, 2 * kPi);
        Color::hex(0x6a6a6a).use(cr);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        shapes::roundedRect(cr, 2, 11, 20, 16, 3);
        fillStroke(cr, Color::hex(0xf2c230), Color::hex(0x7a5a00), 1.5);
        ellipse(cr, 12, 18, 2.2, 2.6);
        Color::hex(0x5a3a00).use(cr);
        cairo_fill(cr);
    });
    for (int look = 1; look <= 2; ++look) {
        add(out, numbered("star_%d.png", look), 16, 16, [look](cairo_t* cr) {
            shapes::star(cr, 8, 8.6, 7.4, 3.2);
            // Look 1 is the gold star and look 2 the pale one; here the second look is not a
            // pressed state.
            if (look == 1)
                fillStroke(cr, Color::hex(0xffd21a), Color::hex(0xb07a00), 1);
            else
                fillStroke(cr, Color::hex(0xe6e0d4), Color::hex(0xa09a90), 1);
        });
    }
    // Rarity classes 1-6: the purchase and catch popups show 3 and up; 6 is the
    // hunt-only catch.
    const char* const titles[] = {"NORMAL", "GOOD", "RARE", "SUPER RARE", "LEGEND", "MYTHIC"};
    // Runs parallel to `titles`: entry c - 1 of both belongs to class c, so the two lists must
    // keep the same length and order.
    const std::uint32_t colours[] = {0x8a9aa8, 0x2fa35a, 0x2f6fd6, 0xd4202c, 0xd4a00a, 0x8a2fd6};
    for (int c = 1; c <= 6; ++c) {
        const Color colour = Color::hex(colours[c - 1]);
        const std::string title = titles[c - 1];
        // Colour and title are captured by value because the painter runs after these locals are
        // gone.
        add(out, numbered("rare%d.png", c), 100, 34, [colour, title](cairo_t* cr) {
            shapes::roundedRect(cr, 2, 3, 96, 28, 14);
            shapes::fillVertical(cr, 3, 31, colour.shade(1.3), colour.shade(0.85));
            colour.shade(0.5).use(cr);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
            // The gloss goes over the filled badge but under the title, so the letters keep their
            // full white.
            shapes::gloss(cr, 2, 3, 96, 28, 14);
            TextStyle s;
            s.size = 16;
            s.color = Color::hex(0xffffff);
            s.outline = 1.5;
            s.outlineColor = colour.shade(0.45);
            drawText(cr, title, 6, 3, 88, 28, s);
        });
    }
    add(out, "osirase_new.png", 36, 20, [](cairo_t* cr) {
        shapes::roundedRect(cr, 1, 1, 34, 18, 9);
        fillStroke(cr, Color::hex(0xe8364f), Color::hex(0xffffff), 1.5);
        TextStyle s;
        s.size = 12;
        s.color = Color::hex(0xffffff);
        drawText(cr, "NEW", 2, 1, 32, 18, s);
    });
    add(out, "1pt.png", 34, 18, [](cairo_t* cr) {
        TextStyle s;
        s.size = 15;
        s.color = Color::hex(0xf2a000);
        // No outlineColor is set here, so the default of TextStyle applies.
        s.outline = 1.8;
        drawText(cr, "+1pt", 0, 0, 34, 18, s);
    });
    add(out, "line.png", 260, 4, [](cairo_t* cr) {
        shapes::roundedRect(cr, 0, 0.5, 260, 3, 1.5);
        Color::hex(0xb08a5a).use(cr);
        cairo_fill(cr);
    });
}

// `on` chooses the green or grey face and `speaker` the speaker or the bell. The red slash of the
// off state is drawn last, across the symbol.
void toggleIcon(cairo_t* cr, bool on, bool speaker) {
    ui::roundFace(cr, 17, 16, 15, on ? ui::kGreen : ui::kGrey, State::Normal);
    const Color white = Color::hex(0xffffff);
    if (speaker) {
        cairo_new_path(cr);
        cairo_move_to(cr, 8, 13);
        cairo_line_to(cr, 12, 13);
        cairo_line_to(cr, 18, 8);
        cairo_line_to(cr, 18, 24);
        cairo_line_to(cr, 12, 19);
        cairo_line_to(cr, 8, 19);
        cairo_close_path(cr);
        white.use(cr);
        cairo_fill(cr);
        if (on) {
            // Two sound waves around (19, 16), each opening 0.8 radians, about 46 degrees, above
            // and below the horizontal. They are stroked in the white still set from the speaker's
            // body.
            for (double r : {4.0, 7.5}) {
                cairo_new_path(cr);
                cairo_arc(cr, 19, 16, r, -0.8, 0.8);
                cairo_set_line_width(cr, 1.8);
                cairo_stroke(cr);
            }
        }
    } else { // a bell
        cairo_new_path(cr);
        cairo_move_to(cr, 9, 21);
        cairo_curve_to(cr, 11, 19, 10, 9, 17, 8);
        cairo_curve_to(cr, 24, 9, 23, 19, 25, 21);
        cairo_close_path(cr);
        white.use(cr);
        cairo_fill(cr);
        // The clapper is filled with the white already set for the bell.
        ellipse(cr, 17, 23, 2.5, 2.5);
        cairo_fill(cr);
    }
    if (!on) shapes::strokeLine(cr, 8, 26, 26, 6, Color::hex(0xd4202c), 3);
}

void addSettingsIcons(std::vector<Picture>& out) {
    for (int look = 1; look <= 2; ++look) {
        // Here look 1 means on and look 2 means off, unlike the buttons above, where look 2 means
        // pressed.
        add(out, numbered("speaker%02d.png", look), 34, 34, [look](cairo_t* cr) { toggleIcon(cr, look == 1, true); });
        add(out, numbered("tsuchi%02d.png", look), 34, 34, [look](cairo_t* cr) { toggleIcon(cr, look == 1, false); });
    }
}

void addMeters(std::vector<Picture>& out) {
    add(out, "meterframe.png", 104, 14, [](cairo_t* cr) {
        // The inset of 0.75 is half the line width of 1.5, so the stroke ends exactly at the
        // picture's edge: 0.75 + 102.5 + 0.75 = 104. The 100 x 10 bars below are 4 units smaller
        // each way, which leaves 2 on every side when centred in the frame.
        shapes::roundedRect(cr, 0.75, 0.75, 102.5, 12.5, 6);
        Color::hex(0xfff8e8).use(cr);
        cairo_fill_preserve(cr);
        Color::hex(0x7a4a1a).use(cr);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    });
    // Indexed by g - 1, so graph_1 is the red bar and graph_3 the green one.
    const std::uint32_t colours[] = {0xe8364f, 0xf2b705, 0x4cbf3a}; // hungry, fair, full
    for (int g = 1; g <= 3; ++g) {
        const Color c = Color::hex(colours[g - 1]);
        add(out, numbered("graph_%d.png", g), 100, 10, [c](cairo_t* cr) {
            shapes::roundedRect(cr, 0, 0, 100, 10, 5);
            shapes::fillVertical(cr, 0, 10, c.shade(1.3), c.shade(0.85));
            // fillVertical leaves its path behind and nothing is stroked here, so the path is
            // dropped. cairo_restore does not reset the path; left in place, it would become part
            // of whatever the caller draws next on the same context.
            cairo_new_path(cr);
        });
    }
    add(out, "ptbar.png", 130, 30, [](cairo_t* cr) {
        shapes::roundedRect(cr, 1, 2, 128, 26, 13);
        fillStroke(cr, Color::hex(0xfffaf0), Color::hex(0x9a6a3a), 2);
        // A coin in the rounded left end; the rest of the bar stays blank.
        ellipse(cr, 15, 15, 11, 11);
        fillStroke(cr, Color::hex(0xf5c518), Color::hex(0x9a6a00), 1.5);
        TextStyle s;
        s.size = 10;
        s.color = Color::hex(0x8a5a00);
        drawText(cr, "pt", 5, 5, 20, 20, s);
    });
    add(out, "ticketnumber.png", 40, 22, [](cairo_t* cr) {
        shapes::roundedRect(cr, 1, 1, 38, 20, 10);
        fillStroke(cr, Color::hex(0x5a3a1a), Color::hex(0x2a1a0a), 1.5);
    });
    add(out, "nyuryoku.png", 186, 30, [](cairo_t* cr) {
        shapes::roundedRect(cr, 1, 1, 184, 28, 6);
        fillStroke(cr, Color::hex(0xffffff), Color::hex(0x9a6a3a), 2);
        // A faint dark band just under the top edge makes the field look sunken.
        shapes::roundedRect(cr, 3, 3, 180, 5, 3);
        Color{0, 0, 0, 0.06}.use(cr);
        cairo_fill(cr);
    });
}

// The tail is added to the body's path, so one fillStroke covers both. The body ends at h - 8 and
// the tail begins one unit higher, at h - 9. At 240 x 40 with the tail on the right, it runs from
// (210, 31) to its tip at (228, 39) and back to (222, 31).
void speechBubble(cairo_t* cr, double w, double h, bool tailLeft) {
    shapes::roundedRect(cr, 2, 2, w - 4, h - 10, (h - 10) * 0.45);
    cairo_move_to(cr, tailLeft ? 14 : w - 30, h - 9);
    cairo_line_to(cr, tailLeft ? 4 : w - 12, h - 1);
    cairo_line_to(cr, tailLeft ? 28 : w - 18, h - 9);
    fillStroke(cr, Color::hex(0xffffff), Color::hex(0x7a5a3a), 1.5);
}

// Sizes and offsets are fractions of `r`, so the face scales as a whole apart from its line
// widths. The hat is its widest and highest part, reaching 1.35 r to each side and 1.35 r above
// cy: at (40, 34) with r = 22 it spans x = 10.3 to 69.7 and starts at y = 4.3, before the outline.
void farmerFace(cairo_t* cr, double cx, double cy, double r) {
    ellipse(cr, cx, cy, r, r);
    fillStroke(cr, Color::hex(0xf7d2b0), Color::hex(0x7a4a2a), 1.2);
    // straw hat
    ellipse(cr, cx, cy - r * 0.55, r * 1.35, r * 0.3);
    fillStroke(cr, Color::hex(0xf0d27a), Color::hex(0xa07a2a), 1.2);
    cairo_new_path(cr);
    // The upper half circle, closed along its flat side, is the crown; it is painted over the
    // brim.
    cairo_arc(cr, cx, cy - r * 0.6, r * 0.75, kPi, 2 * kPi);
    cairo_close_path(cr);
    fillStroke(cr, Color::hex(0xf0d27a), Color::hex(0xa07a2a), 1.2);
    // The red band is as wide as the crown, 1.5 r, and its lower edge falls on the crown's base at
    // cy - 0.6 r.
    cairo_rectangle(cr, cx - r * 0.75, cy - r * 0.78, r * 1.5, r * 0.18);
    Color::hex(0xd9342b).use(cr);
    cairo_fill(cr);
    // s is -1 and then 1, which mirrors the eye about cx.
    for (int s = -1; s <= 1; s += 2) {
        ellipse(cr, cx + s * r * 0.35, cy + r * 0.05, r * 0.09, r * 0.11);
        Color::hex(0x2a1a1a).use(cr);
        cairo_fill(cr);
    }
    // moustache and smile
    shapes::heart(cr, cx, cy + r * 0.42, r * 0.25);
    Color::hex(0x6a4a3a).use(cr);
    cairo_fill(cr);
    ellipse(cr, cx - r * 0.6, cy + r * 0.3, r * 0.15, r * 0.09);
    Color::hex(0xff8a8a, 0.6).use(cr);
    cairo_fill(cr);
    ellipse(cr, cx + r * 0.6, cy + r * 0.3, r * 0.15, r * 0.09);
    // The second cheek reuses the pink set for the first.
    cairo_fill(cr);
}

void addPeople(std::vector<Picture>& out) {
    add(out, "coment.png", 240, 40, [](cairo_t* cr) { speechBubble(cr, 240, 40, false); });
    add(out, "coment2.png", 210, 64, [](cairo_t* cr) { speechBubble(cr, 210, 64, true); });
    add(out, "ojicon.png", 54, 54, [](cairo_t* cr) {
        ellipse(cr, 27, 27, 26, 26);
        fillStroke(cr, Color::hex(0xcfe8b0), Color::hex(0x5a8a3a), 1.5);
        // Centred 4 units below the disc's middle to leave room for the hat: 31 - 1.35 x 16 = 9.4.
        farmerFace(cr, 27, 31, 16);
    });
    add(out, "ojisan_tutorial.png", 80, 92, [](cairo_t* cr) {
        // overalls
        shapes::roundedRect(cr, 16, 50, 48, 40, 12);
        fillStroke(cr, Color::hex(0x3a6ab8), Color::hex(0x1a3a6a), 1.5);
        shapes::roundedRect(cr, 26, 52, 28, 16, 4);
        fillStroke(cr, Color::hex(0x4a7ac8), Color::hex(0x1a3a6a), 1);
        // One hand on each side of the body, at x = 13 and x = 67.
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, 40 + s * 27, 64, 7, 7);
            fillStroke(cr, Color::hex(0xf7d2b0), Color::hex(0x7a4a2a), 1.2);
        }
        // The head comes last: its chin reaches y = 34 + 22 = 56 and overlaps the overalls, which
        // begin at y = 50.
        farmerFace(cr, 40, 34, 22);
    });
}

// Share buttons: three round marks in their services' own colours, by picture number:
// 1 the "facebook" one, 2 the "twitter" one, 3 the "line" one.
void addShareButtons(std::vector<Picture>& out) {
    // Entry n - 1 of `tones` and of `marks` belongs to button n, so both lists must keep the same
    // order.
    const ui::Tone tones[] = {
        {Color::hex(0x3b5998), Color::hex(0x1a2a5a), Color::hex(0xffffff)}, ui::kBlue, ui::kGreen};
    const char* const marks[] = {"f", "t", "L"};
    for (int n = 1; n <= 3; ++n) {
        for (int look = 1; look <= 2; ++look) {
            const ui::Tone tone = tones[n - 1];
            const std::string mark = marks[n - 1];
            char name[32];
            // Button 2 in its pressed look becomes "sns02_2.png".
            std::snprintf(name, sizeof name, "sns%02d_%d.png", n, look);
            add(out, name, 44, 44, [tone, mark, look](cairo_t* cr) {
                ui::roundFace(cr, 22, 21, 19, tone, look == 2 ? State::Pressed : State::Normal);
                TextStyle s;
                s.size = 24;
                s.color = Color::hex(0xffffff);
                drawText(cr, mark, 6, 5 + (look == 2 ? 1.5 : 0), 32, 32, s);
            });
        }
    }
}

// Counter plates of the hunts: the game writes the figure over the middle, so each
// carries only a small picture at its left end.
void plateIcon(cairo_t* cr, int kind) {
    const Color white = Color::hex(0xffffff);
    if (kind == 0) { // clock
        ellipse(cr, 15, 24, 9, 9);
        fillStroke(cr, white, Color::hex(0x1f4f8a), 1.5);
        // Two hands from the centre, one straight up and one to the lower right.
        shapes::strokeLine(cr, 15, 24, 15, 18, Color::hex(0x1f4f8a), 1.6);
        shapes::strokeLine(cr, 15, 24, 19, 26, Color::hex(0x1f4f8a), 1.6);
    } else if (kind == 1) { // dart
        shapes::strokeLine(cr, 8, 32, 20, 18, white, 2.5);
        shapes::star(cr, 21, 16, 5, 2, 4);
        white.use(cr);
        cairo_fill(cr);
    } else { // piglet face
        ellipse(cr, 15, 25, 9, 8);
        fillStroke(cr, Color::hex(0xf7b3c2), Color::hex(0x8a3a4a), 1.2);
        ellipse(cr, 15, 27, 3.5, 2.5);
        fillStroke(cr, Color::hex(0xf48aa2), Color::hex(0x8a3a4a), 0.8);
        // Mirrored eyes, 4 units to each side of the face's middle.
        for (int s = -1; s <= 1; s += 2) {
            ellipse(cr, 15 + s * 4, 22, 1.2, 1.4);
            Color::hex(0x2a1a1a).use(cr);
            cairo_fill(cr);
        }
    }
}

void addPlates(std::vector<Picture>& out) {
    const struct {
        const char* name;
        std::uint32_t colour;
    } plates[] = {{"timecount.png", 0x2f6fd6}, {"huntcount.png", 0xc0392b}, {"pigcount.png", 0x2f8a3a}};
    // The index also selects the symbol in plateIcon: 0 the clock, 1 the dart, 2 the piglet.
    // Reordering `plates` would therefore swap the symbols.
    for (int i = 0; i < 3; ++i) {
        const Color c = Color::hex(plates[i].colour);
        add(out, plates[i].name, 130, 48, [c, i](cairo_t* cr) {
            ui::plate(cr, 130, 48, c, 26);
            plateIcon(cr, i);
        });
    }
}

void addTickets(std::vector<Picture>& out) {
    for (int kind = 1; kind <= 2; ++kind) {
        // Ticket 2 is drawn with paintTicket's flag set, as item icon 11 is.
        add(out, numbered("ticket%d.png", kind), 60, 38, [kind](cairo_t* cr) { paintTicket(cr, kind == 2); });
    }
}

} // namespace

void addIconPictures(std::vector<Picture>& out) {
    addArrows(out);
    addMarks(out);
    addSettingsIcons(out);
    addMeters(out);
    addPeople(out);
    addShareButtons(out);
    addTickets(out);
    addPlates(out);
    // Pushed directly because add() would place it on the parts sheet, where this texture does not
    // belong.
    out.push_back({kParticleTexture, 32, 32, "", [](cairo_t* cr) {
                       // The glow fades from opaque white at the centre to 60% at radius 4.8 (0.3
                       // x 16) and to nothing at 16. Cairo extends the last stop outwards, so the
                       // corners stay transparent and the square's edge does not show.
                       cairo_pattern_t* glow = cairo_pattern_create_radial(16, 16, 0, 16, 16, 16);
                       cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, 1);
                       cairo_pattern_add_color_stop_rgba(glow, 0.3, 1, 1, 0.8, 0.6);
                       cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.6, 0);
                       cairo_set_source(cr, glow);
                       cairo_paint(cr);
                       // The context holds its own reference to the pattern, so releasing ours
                       // here frees nothing still in use.
                       cairo_pattern_destroy(glow);
                       // The star lies over the glow, its outer radius of 15 staying one unit
                       // inside the picture's edge.
                       shapes::star(cr, 16, 16, 15, 3, 4);
                       Color{1, 1, 1, 1}.use(cr);
                       cairo_fill(cr);
                   }});
}

} // namespace artgen
