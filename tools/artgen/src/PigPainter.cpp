/*
 * Paints one animation frame of a pig facing left, or its back view, from a PigLook. The frame
 * number selects a pose, look and pose together give the body proportions, and a short-lived
 * Painter then lays shapes over each other from the farthest to the nearest. Drawing happens in
 * pig units with y growing downward and the feet near y = 0.95; paintPig sets up the scale that
 * turns these into design points. Because nothing is sorted by depth, the order of calls in side,
 * back and head decides what hides what.
 */
#include "PigPainter.h"

#include "PigAccessories.h"
#include "Shapes.h"

#include <cmath>
#include <numbers>

namespace artgen {
namespace {

using shapes::ellipse;

constexpr double kPi = std::numbers::pi;

struct Pose {
    double headTilt = 0; // radians, negative lowers the head
    double legSwing = 0; // radians, near legs forward when positive
    double bob = 0;      // body lift
    bool lying = false;
    bool eyesClosed = false;
    bool mouthOpen = false;
};

// Frames without a case, frame 1 among them, keep the default standing pose. Frame 6 is the
// sleeping one: lying, eyes closed, head slightly lowered.
Pose poseFor(int frame) {
    Pose p;
    switch (frame) {
        case 2: p.headTilt = -0.42; break;
        case 3:
            p.headTilt = -0.55;
            p.mouthOpen = true;
            p.bob = -0.02;
            break;
        case 4: p.legSwing = 0.32; break;
        case 5:
            p.legSwing = -0.32;
            p.bob = 0.05;
            break;
        case 6:
            p.lying = true;
            p.eyesClosed = true;
            p.headTilt = -0.12;
            break;
        default: break;
    }
    return p;
}

// Body proportions: piglets have short legs and big heads.
struct Build {
    // buildFor fills these fields by position, so their order must match its two lists. Since y
    // grows downward, legTop + legLen is where the soles are: 0.97 for an adult and 0.90 for a
    // piglet.
    double bodyRx, bodyRy, bodyCx, bodyCy;
    double headR, headCx, headCy;
    double legTop, legLen, legW;
    double eyeR;
};

// Fatness widens the body without changing its height, so a fat pig still meets its legs at the
// same level.
Build buildFor(const PigLook& look, const Pose& pose) {
    Build b{};
    if (look.piglet) {
        b = {0.72 * look.fatness, 0.58, 0.2, 0.14, 0.68, -0.5, -0.22, 0.45, 0.45, 0.2, 0.125};
    } else {
        b = {0.95 * look.fatness, 0.7, 0.1, 0.0, 0.52, -0.72, -0.22, 0.45, 0.52, 0.2, 0.075};
    }
    if (pose.lying) {
        // Lowers the body until its underside is 0.04 above the soles. For an adult that is 0.97 -
        // 0 - 0.7 - 0.04 = 0.23. The head moves by the same amount so that it stays attached, and
        // the body is then widened a little as if it sagged.
        const double drop = b.legTop + b.legLen - b.bodyCy - b.bodyRy - 0.04;
        b.bodyCy += drop;
        b.headCy += drop;
        b.bodyRx *= 1.05;
    }
    // Lifting means a smaller y. Leg positions are left alone, so the feet stay on the ground
    // while body and head bounce.
    b.bodyCy -= pose.bob;
    b.headCy -= pose.bob;
    return b;
}

// Derived from the body colour, so the outline suits whichever coat the pig has.
Color outlineOf(const PigLook& look) { return look.body.shade(0.5).mix(Color::hex(0x3a1e1e), 0.4); }

struct Painter {
    cairo_t* cr;
    // Held by reference, so the look must outlive the Painter. Both places that build one use it
    // within the same call. The methods are const, yet they do change the state of the shared
    // cairo context.
    const PigLook& look;
    Pose pose;
    Build b;
    Color outline;
    double lw;

    // Filling, clipping and shading go through this one path, which keeps their edges on the same
    // line.
    void bodyPath() const { ellipse(cr, b.bodyCx, b.bodyCy, b.bodyRx, b.bodyRy); }

    // Uses a fixed y instead of the body's, so the shadow stays on the ground when the body bobs.
    void shadow() const {
        ellipse(cr, b.bodyCx, 0.97, b.bodyRx * 1.05, 0.09);
        Color{0, 0, 0, 0.16}.use(cr);
        cairo_fill(cr);
    }

    void leg(double x, double swing, bool near) const {
        // A lying pig shows just a flat bump at the lower edge of the body; swing has no effect
        // there.
        if (pose.lying) {
            ellipse(cr, x, b.bodyCy + b.bodyRy * 0.85, b.legW * 0.7, 0.1);
            shapes::fillStroke(cr, near ? look.belly : look.belly.shade(0.85), outline, lw);
            return;
        }
        cairo_save(cr);
        // Moving the origin to the hip first makes the rotation swing the leg from there. A
        // positive angle moves the foot left, which is forward for this pig.
        cairo_translate(cr, x, b.legTop);
        cairo_rotate(cr, swing);
        const Color skin = near ? look.belly : look.belly.shade(0.82);
        // The leg starts 0.1 above the hip so that it overlaps the body and no gap opens when it
        // swings.
        shapes::roundedRect(cr, -b.legW / 2, -0.1, b.legW, b.legLen + 0.1, b.legW * 0.45);
        shapes::fillStroke(cr, skin, outline, lw);
        const bool socks = look.pattern == Pattern::Socks;
        // The same shape serves as hoof (0.1 high) or sock (0.28 high). Both end at the sole and
        // are painted over the leg.
        const double sock = socks ? 0.28 : 0.1;
        shapes::roundedRect(cr, -b.legW / 2, b.legLen - sock, b.legW, sock, b.legW * 0.4);
        shapes::fillStroke(cr, socks ? look.mark : look.body.shade(0.6), outline, lw);
        cairo_restore(cr);
    }

    // Diagonal legs move together, as in a trot: near front and far back take s, the other two
    // take -s. The far pair is shifted about 0.2 to the right so that it shows beside the near
    // pair when the pig stands still.
    void legs(bool near) const {
        const double s = pose.legSwing;
        const double front = b.bodyCx - b.bodyRx * 0.55;
        const double back = b.bodyCx + b.bodyRx * 0.55;
        if (near) {
            leg(front, s, true);
            leg(back, -s, true);
        } else {
            leg(front + 0.22, -s, false);
            leg(back + 0.2, s, false);
        }
    }

    void tail() const {
        const double x = b.bodyCx + b.bodyRx * 0.97;
        const double y = b.bodyCy - b.bodyRy * 0.3;
        const double r = pose.lying ? 0.08 : 0.12;
        // Two passes over the same curve make an outlined tail: a stroke of 0.11 in the outline
        // colour, then 0.05 in the body colour, leaving an edge of 0.03 on both sides.
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 0.05, y);
            cairo_curve_to(cr, x + 0.12, y - 0.05, x + 0.2, y - 0.2, x + 0.12 + r * 0.2, y - 0.25);
            // Runs against the positive angle direction for almost a full turn, about 341 degrees,
            // which forms the curl.
            cairo_arc_negative(cr, x + 0.12, y - 0.25 + r, r, -kPi / 2 + 0.3, -kPi * 2.3);
            (pass == 0 ? outline : look.body).use(cr);
            cairo_set_line_width(cr, pass == 0 ? 0.11 : 0.05);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
    }

    void blob(double x, double y, double rx, double ry, const Color& c) const {
        ellipse(cr, x, y, rx, ry);
        c.use(cr);
        cairo_fill(cr);
    }

    // Body markings; the body path is the clip.
    void bodyPattern() const {
        // Marks are placed by fractions of the body's radii, so they follow fat, thin and lying
        // bodies. The back view relies on this too, calling the method with another centre and
        // size.
        const double cx = b.bodyCx, cy = b.bodyCy, rx = b.bodyRx, ry = b.bodyRy;
        const Color m = look.mark;
        switch (look.pattern) {
            case Pattern::Spots:
                blob(cx - rx * 0.3, cy - ry * 0.35, 0.2, 0.15, m);
                blob(cx + rx * 0.4, cy - ry * 0.1, 0.25, 0.2, m);
                blob(cx + rx * 0.05, cy + ry * 0.45, 0.16, 0.12, m);
                break;
            case Pattern::Patches:
                blob(cx + rx * 0.45, cy - ry * 0.3, 0.42, 0.38, m);
                blob(cx - rx * 0.35, cy + ry * 0.4, 0.3, 0.25, m);
                break;
            case Pattern::Belt:
                // The rectangle extends 0.1 past the body at top and bottom; the clip trims it to
                // the body's curve.
                cairo_rectangle(cr, cx - rx * 0.45, cy - ry - 0.1, rx * 0.42, 2 * ry + 0.2);
                m.use(cr);
                cairo_fill(cr);
                break;
            case Pattern::Stripes:
                for (int i = -1; i <= 1; ++i) {
                    ellipse(cr, cx + 0.1, cy + i * ry * 0.42 - 0.05, rx * 1.0, 0.05);
                    m.withAlpha(0.8).use(cr);
                    cairo_fill(cr);
                }
                break;
            case Pattern::TwoTone:
                cairo_rectangle(cr, cx + rx * 0.1, cy - ry - 0.1, rx * 2, 2 * ry + 0.2);
                m.use(cr);
                cairo_fill(cr);
                break;
            case Pattern::Polka:
                for (int i = 0; i < 9; ++i) {
                    // A grid of three by three in which the middle row is shifted by half a
                    // column. For example, i = 4 is column 1 of row 1: px = cx + (-0.7 + 0.6 +
                    // 0.3) * rx = cx + 0.2 * rx.
                    const double px = cx - rx * 0.7 + (i % 3) * rx * 0.6 + ((i / 3) % 2) * rx * 0.3;
                    const double py = cy - ry * 0.55 + (i / 3) * ry * 0.5;
                    blob(px, py, 0.07, 0.07, m);
                }
                break;
            case Pattern::Stars:
                for (int i = 0; i < 3; ++i) {
                    shapes::star(cr, cx - rx * 0.4 + i * rx * 0.45, cy - ry * 0.2 + (i % 2) * ry * 0.45, 0.15, 0.065);
                    m.use(cr);
                    cairo_fill(cr);
                }
                break;
            case Pattern::Heart:
                shapes::heart(cr, cx + rx * 0.25, cy - ry * 0.05, 0.22);
                m.use(cr);
                cairo_fill(cr);
                break;
            case Pattern::Curly:
                cairo_set_line_width(cr, 0.035);
                m.withAlpha(0.7).use(cr);
                // Rows of 5, 5 and 4 curls, the middle one shifted by half a step. Each curl is a
                // circle left open on its right side.
                for (int i = 0; i < 14; ++i) {
                    const double px = cx - rx * 0.8 + (i % 5) * rx * 0.4 + ((i / 5) % 2) * rx * 0.2;
                    const double py = cy - ry * 0.6 + (i / 5) * ry * 0.55;
                    cairo_new_sub_path(cr);
                    cairo_arc(cr, px, py, 0.09, 0.3, 2 * kPi - 0.6);
                    cairo_stroke(cr);
                }
                break;
            case Pattern::Mud: // caked from the belly up, with drips
                blob(cx, cy + ry * 0.55, rx * 1.1, ry * 0.6, m);
                blob(cx + rx * 0.5, cy - ry * 0.2, 0.3, 0.25, m);
                blob(cx - rx * 0.45, cy - ry * 0.45, 0.2, 0.15, m.shade(1.2));
                blob(cx + rx * 0.05, cy - ry * 0.8, 0.16, 0.1, m);
                for (int i = 0; i < 4; ++i) {
                    const double x = cx - rx * 0.6 + i * rx * 0.4;
                    shapes::roundedRect(cr, x - 0.04, cy - 0.05, 0.08, ry * 0.45 + (i % 2) * 0.12, 0.04);
                    m.use(cr);
                    cairo_fill(cr);
                }
                break;
            // EyePatch, Socks and Mane also arrive here, because head, leg and mane draw them.
            // They still get the shading below.
            default: break;
        }
        // Soft belly shading gives the body its roundness.
        cairo_pattern_t* p = cairo_pattern_create_radial(cx - rx * 0.3, cy - ry * 0.45, 0.05, cx, cy, rx * 1.1);
        // White light at the upper left fades to nothing halfway out, then darkens toward the rim.
        // It comes after the markings so that they are shaded as well.
        cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.35);
        cairo_pattern_add_color_stop_rgba(p, 0.5, 1, 1, 1, 0.0);
        cairo_pattern_add_color_stop_rgba(p, 1, 0, 0, 0, 0.18);
        cairo_set_source(cr, p);
        bodyPath();
        cairo_fill(cr);
        // Gives up this method's reference. Cairo holds its own for as long as the gradient is the
        // current source.
        cairo_pattern_destroy(p);
    }

    void mane() const {
        if (look.pattern != Pattern::Mane) return;
        cairo_new_path(cr);
        for (int i = 0; i < 7; ++i) {
            // Seven tufts from t = -0.75 to t = 0.57, where t is the position along the half width
            // and -1 would be the front end of the body.
            const double t = -0.75 + i * 0.22;
            const double x = b.bodyCx + b.bodyRx * t;
            // Finds the top edge of the body ellipse at this x, then sinks 0.04 into it so that
            // the tuft has no gap beneath. At t = -0.75 the factor is about 0.66. The max guards
            // the square root if someone widens the range past 1.
            const double y = b.bodyCy - b.bodyRy * std::sqrt(std::max(0.0, 1 - t * t)) + 0.04;
            cairo_move_to(cr, x - 0.09, y);
            cairo_line_to(cr, x + 0.04, y - 0.2);
            cairo_line_to(cr, x + 0.1, y);
            cairo_close_path(cr);
        }
        shapes::fillStroke(cr, look.mark, outline, lw * 0.7);
    }

    void body() const {
        bodyPath();
        shapes::fillStroke(cr, look.body, outline, lw);
        // A cairo clip can only get smaller until it is restored. Without this pair, legs, head
        // and everything else drawn later would be cut to the body's shape.
        cairo_save(cr);
        bodyPath();
        cairo_clip(cr);
        bodyPattern();
        cairo_restore(cr);
        if (look.wrinkles) {
            cairo_set_line_width(cr, lw * 0.7);
            outline.withAlpha(0.6).use(cr);
            for (int i = 0; i < 3; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, b.bodyCx - 0.1 + i * 0.25, b.bodyCy - 0.05, 0.22, 1.2, 1.9);
                cairo_stroke(cr);
            }
        }
        mane();
    }

    // Called twice by head, for the far ear before the skull and the near ear after it. The far
    // one is darker and shifted 0.2 to the right.
    void ear(bool near) const {
        const Color skin = near ? look.body : look.body.shade(0.8);
        const double dx = near ? 0 : 0.2;
        // The outlines are designed for a head radius of 0.52; a piglet's 0.68 enlarges them about
        // 1.31 times.
        const double r = b.headR / 0.52; // scale ear to head
        cairo_new_path(cr);
        if (look.floppyEars) {
            cairo_move_to(cr, (0.02 + dx) * r, -0.44 * r);
            cairo_curve_to(cr, (-0.05 + dx) * r, -0.75 * r, (-0.35 + dx) * r, -0.55 * r, (-0.32 + dx) * r, -0.22 * r);
            cairo_curve_to(cr, (-0.2 + dx) * r, -0.3 * r, (0.1 + dx) * r, -0.3 * r, (0.28 + dx) * r, -0.36 * r);
        } else {
            cairo_move_to(cr, (-0.1 + dx) * r, -0.42 * r);
            cairo_curve_to(cr, (-0.05 + dx) * r, -0.7 * r, (0.05 + dx) * r, -0.85 * r, (0.14 + dx) * r, -0.92 * r);
            cairo_curve_to(cr, (0.28 + dx) * r, -0.7 * r, (0.32 + dx) * r, -0.55 * r, (0.3 + dx) * r, -0.34 * r);
        }
        cairo_close_path(cr);
        shapes::fillStroke(cr, skin, outline, lw);
        // Just the near, upright ear shows its inside.
        if (!near || look.floppyEars) return;
        cairo_move_to(cr, (-0.02) * r, -0.46 * r);
        cairo_curve_to(cr, 0.02 * r, -0.66 * r, 0.08 * r, -0.76 * r, 0.13 * r, -0.8 * r);
        cairo_curve_to(cr, 0.22 * r, -0.64 * r, 0.24 * r, -0.52 * r, 0.22 * r, -0.42 * r);
        cairo_close_path(cr);
        look.ear.use(cr);
        cairo_fill(cr);
    }

    void eye(double x, double y) const {
        const double r = b.eyeR;
        // The cases exclude each other in this order: closed eyes win over sick eyes, and both
        // return early. Sparkles and bushy brows therefore appear on normal open eyes alone, and a
        // sleeping old pig has no brows.
        if (pose.eyesClosed) {
            cairo_new_path(cr);
            // With y pointing down, these angles trace the lower part of a circle, so the closed
            // lid curves downward.
            cairo_arc(cr, x, y - r * 0.3, r * 1.1, 0.3, kPi - 0.3);
            Color::hex(0x2a1a1a).use(cr);
            cairo_set_line_width(cr, lw * 1.1);
            cairo_stroke(cr);
            return;
        }
        if (look.sweat) { // droopy, unwell eyes
            ellipse(cr, x, y, r, r * 0.55);
            Color::hex(0x2a1a1a).use(cr);
            cairo_fill(cr);
            shapes::strokeLine(cr, x - r * 1.4, y - r * 1.2, x + r * 1.2, y - r * 0.6, Color::hex(0x2a1a1a), lw * 0.8);
            return;
        }
        ellipse(cr, x, y, r, r * 1.15);
        Color::hex(0x1e1414).use(cr);
        cairo_fill(cr);
        ellipse(cr, x - r * 0.3, y - r * 0.4, r * 0.38, r * 0.38);
        Color{1, 1, 1, 0.95}.use(cr);
        cairo_fill(cr);
        if (look.sparkle) {
            shapes::star(cr, x + r * 0.35, y + r * 0.35, r * 0.35, r * 0.12, 4);
            Color{1, 1, 1, 0.9}.use(cr);
            cairo_fill(cr);
        }
        if (look.wrinkles) { // bushy white brows
            shapes::strokeLine(cr, x - r * 1.5, y - r * 1.9, x + r * 1.3, y - r * 1.5, Color::hex(0xf4f4f4), lw * 2.2);
        }
    }

    void snout(double x, double y) const {
        const double s = b.headR / 0.52;
        ellipse(cr, x, y, 0.13 * s, 0.19 * s);
        shapes::fillStroke(cr, look.snout, outline, lw);
        for (int i = 0; i < 2; ++i) {
            // The nostrils lie one above the other because the snout is seen from the side.
            ellipse(cr, x - 0.02 * s, y + (i == 0 ? -0.07 : 0.07) * s, 0.035 * s, 0.05 * s);
            look.snout.shade(0.45).use(cr);
            cairo_fill(cr);
        }
    }

    void mouth(double x, double y) const {
        const double s = b.headR / 0.52;
        cairo_new_path(cr);
        if (pose.mouthOpen) {
            ellipse(cr, x, y + 0.02 * s, 0.09 * s, 0.07 * s);
            shapes::fillStroke(cr, Color::hex(0x8a2a3a), outline, lw * 0.8);
            return;
        }
        // Goes backward from the left side of the circle to its bottom, a quarter turn that forms
        // the corner of a smile.
        cairo_arc_negative(cr, x + 0.06 * s, y - 0.05 * s, 0.08 * s, kPi * 0.95, kPi * 0.45);
        outline.use(cr);
        cairo_set_line_width(cr, lw * 0.8);
        cairo_stroke(cr);
    }

    void head() const {
        cairo_save(cr);
        // The pivot is the neck, to the right of and below the head's centre: about (-0.36, -0.01)
        // for an adult. Turning there dips the snout while the neck stays joined to the body.
        const double pivotX = b.headCx + b.headR * 0.7;
        const double pivotY = b.headCy + b.headR * 0.4;
        cairo_translate(cr, pivotX, pivotY);
        cairo_rotate(cr, pose.headTilt);
        // Moves the origin on to the centre of the head, so the face below is drawn around 0,0.
        // With no tilt, the two moves add up to a plain shift to headCx, headCy.
        cairo_translate(cr, b.headCx - pivotX, b.headCy - pivotY);
        const double r = b.headR;
        const double s = r / 0.52;
        ear(false);
        ellipse(cr, 0, 0, r * 1.02, r * 0.95);
        shapes::fillStroke(cr, look.body, outline, lw);
        // The patch has to come before the eye, which would otherwise vanish beneath it. TwoTone
        // pigs get it too, to carry their second colour onto the face.
        if (look.pattern == Pattern::EyePatch || look.pattern == Pattern::TwoTone) {
            cairo_save(cr);
            ellipse(cr, 0, 0, r * 1.02, r * 0.95);
            cairo_clip(cr);
            blob(-0.2 * s, -0.12 * s, 0.2 * s, 0.17 * s, look.mark);
            cairo_restore(cr);
        }
        if (look.pattern == Pattern::Mud) {
            blob(0.12 * s, -0.25 * s, 0.16 * s, 0.1 * s, look.mark);
            blob(-0.05 * s, 0.28 * s, 0.12 * s, 0.08 * s, look.mark);
        }
        blob(-0.13 * s, 0.2 * s, 0.12 * s, 0.07 * s, Color::hex(0xff6f8f, look.piglet ? 0.45 : 0.35));
        if (look.wrinkles) {
            cairo_set_line_width(cr, lw * 0.7);
            outline.withAlpha(0.7).use(cr);
            for (int i = 0; i < 3; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, -0.05 * s, -0.05 * s + i * 0.07 * s, 0.3 * s, -2.2, -1.3);
                cairo_stroke(cr);
            }
        }
        eye(-0.22 * s, -0.1 * s);
        snout(-r * 0.95, 0.08 * s);
        mouth(-0.34 * s, 0.3 * s);
        ear(true);
        if (look.sweat) sweatDrops(s);
        // Accessories are designed for a head of radius 0.52, so the canvas is scaled to fit.
        // Scaling also thickens lines, and dividing lw by s cancels that.
        cairo_scale(cr, s, s);
        if (!isBodyAccessory(look.accessory)) paintHeadAccessory(cr, look.accessory, look.accent, lw / s);
        if (!isBodyAccessory(look.extra)) paintHeadAccessory(cr, look.extra, look.accent, lw / s);
        cairo_restore(cr);
    }

    void sweatDrops(double s) const {
        for (int i = 0; i < 2; ++i) {
            const double x = (0.3 + i * 0.22) * s;
            const double y = (-0.35 + i * 0.2) * s;
            cairo_new_path(cr);
            cairo_move_to(cr, x, y - 0.12 * s);
            cairo_curve_to(cr, x + 0.08 * s, y, x + 0.06 * s, y + 0.07 * s, x, y + 0.07 * s);
            cairo_curve_to(cr, x - 0.06 * s, y + 0.07 * s, x - 0.08 * s, y, x, y - 0.12 * s);
            shapes::fillStroke(cr, Color::hex(0x8fd0ff), Color::hex(0x3a7ab8), lw * 0.6);
        }
    }

    void sparkles() const {
        if (!look.sparkle) return;
        // The three columns are x, y and outer radius. The points come from the side-view
        // proportions, and the back view uses them as they are.
        const double pts[3][3] = {{b.bodyCx + b.bodyRx * 0.9, b.bodyCy - b.bodyRy * 0.9, 0.12},
                                  {b.headCx - b.headR * 0.9, b.headCy - b.headR * 1.1, 0.09},
                                  {b.bodyCx + b.bodyRx * 0.2, b.bodyCy - b.bodyRy * 1.15, 0.07}};
        for (const auto& p : pts) {
            shapes::star(cr, p[0], p[1], p[2], p[2] * 0.3, 4);
            shapes::fillStroke(cr, Color::hex(0xfff6a0), Color::hex(0xe0a000), lw * 0.5);
        }
    }

    void side() const {
        shadow();
        // The broom has to be drawn this early to end up behind the body. That holds for the
        // second slot alone: as the main accessory it would be painted over the body further down.
        if (look.extra == Accessory::Broom) paintBodyAccessory(cr, look.extra, look.accent, lw);
        tail();
        legs(false);
        body();
        legs(true);
        // Neckwear comes between body and head, so the head overlaps its upper part.
        if (isBodyAccessory(look.accessory)) paintBodyAccessory(cr, look.accessory, look.accent, lw);
        head();
        // Other held things in the second slot, such as the walking stick, come after the head and
        // therefore stand in front of it.
        if (isBodyAccessory(look.extra) && look.extra != Accessory::Broom)
            paintBodyAccessory(cr, look.extra, look.accent, lw);
        sparkles();
    }

    // Seen from behind: the back of the head over the round rump, and the curly tail.
    void back() const {
        // Seen from behind, the body is narrower and a little taller. Its centre is chosen so that
        // the rump ends 0.22 above the soles: for an adult ry is 0.756 and cy is 0.97 - 0.756 -
        // 0.22, about -0.006.
        const double rx = b.bodyRx * 0.85, ry = b.bodyRy * 1.08;
        const double cy = b.legTop + b.legLen - ry - 0.22;
        const double hr = b.headR * 0.8, hy = cy - ry * 0.78;
        ellipse(cr, 0, 0.97, rx * 1.1, 0.09);
        Color{0, 0, 0, 0.16}.use(cr);
        cairo_fill(cr);
        for (int side = -1; side <= 1; side += 2) {
            cairo_save(cr);
            cairo_translate(cr, side * hr * 0.55, hy - hr * 0.55);
            // A negative horizontal scale mirrors the ear for the left side. The ears are drawn at
            // a design size of 0.42, so the line width below is multiplied by 0.42 / hr to undo
            // the scaling.
            cairo_scale(cr, side * hr / 0.42, hr / 0.42);
            cairo_new_path(cr);
            if (look.floppyEars) {
                cairo_move_to(cr, -0.12, 0);
                cairo_curve_to(cr, -0.05, -0.2, 0.2, -0.2, 0.28, 0.12);
                cairo_curve_to(cr, 0.2, 0.1, 0.1, 0.1, 0.1, 0.08);
            } else {
                cairo_move_to(cr, -0.14, 0);
                cairo_curve_to(cr, -0.12, -0.25, 0.02, -0.42, 0.12, -0.5);
                cairo_curve_to(cr, 0.18, -0.3, 0.2, -0.15, 0.16, 0.02);
            }
            cairo_close_path(cr);
            shapes::fillStroke(cr, look.body.shade(0.9), outline, lw * 0.42 / hr);
            cairo_restore(cr);
        }
        ellipse(cr, 0, hy, hr, hr * 0.9);
        shapes::fillStroke(cr, look.body.shade(0.95), outline, lw);
        for (int side = -1; side <= 1; side += 2) {
            // The height is computed from the leg's top so that the foot lands at y = 0.95
            // whatever the size of the body. The rump, painted next, covers the upper part.
            shapes::roundedRect(cr, side * rx * 0.5 - b.legW / 2, cy + ry * 0.4, b.legW, 0.95 - cy - ry * 0.4,
                                b.legW * 0.4);
            shapes::fillStroke(cr, look.pattern == Pattern::Socks ? look.mark : look.belly, outline, lw);
        }
        ellipse(cr, 0, cy, rx, ry);
        shapes::fillStroke(cr, look.body, outline, lw);
        cairo_save(cr);
        ellipse(cr, 0, cy, rx, ry);
        cairo_clip(cr);
        // A copy of the proportions with the rump's ellipse in place of the side-view body. The
        // temporary Painter shares this cairo context, so the clip set above also limits its
        // markings and shading.
        Build rear = b;
        rear.bodyCx = 0;
        rear.bodyCy = cy;
        rear.bodyRx = rx;
        rear.bodyRy = ry;
        Painter{cr, look, pose, rear, outline, lw}.bodyPattern();
        cairo_restore(cr);
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_move_to(cr, 0, cy - ry * 0.2);
            // Turns 1.8 pi, or 324 degrees, to form a curl in the middle of the rump.
            cairo_arc(cr, 0.06, cy - ry * 0.35, 0.1, kPi * 0.9, kPi * 2.7);
            (pass == 0 ? outline : look.body).use(cr);
            cairo_set_line_width(cr, pass == 0 ? 0.11 : 0.05);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
        }
        cairo_save(cr);
        cairo_translate(cr, 0, hy);
        cairo_scale(cr, hr / 0.52, hr / 0.52);
        // Passes the main accessory alone, so the stick of the old pig and the broom of the
        // cleaning pig do not show from behind.
        paintBackAccessory(cr, look.accessory, look.accent, lw * 0.52 / hr);
        cairo_restore(cr);
        sparkles();
    }
};

} // namespace

void paintPig(cairo_t* cr, const PigLook& look, int frame, double width, double height) {
    // Design points per pig unit. A piglet with growth 0.72 gets 12.24 and an adult 23. The given
    // box does not enter into it: width and height position the pig but do not resize it.
    const double unit = look.piglet ? 17.0 * look.growth : 23.0;
    const Pose pose = poseFor(frame);
    cairo_save(cr);
    // Puts y = 0.99 one point above the bottom of the box, so pigs of different sizes stand on
    // nearly the same line.
    cairo_translate(cr, width / 2 + 0.04 * unit, height - 0.99 * unit - 1);
    cairo_scale(cr, unit, unit);
    // Dividing by the unit cancels the scale just set, giving outlines 1.3 points wide on small
    // and large pigs alike.
    const Painter painter{cr, look, pose, buildFor(look, pose), outlineOf(look), 1.3 / unit};
    if (frame == kPigFrames)
        painter.back();
    else
        painter.side();
    cairo_restore(cr);
}

} // namespace artgen
