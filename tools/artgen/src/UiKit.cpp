/*
 * Paints the widgets of the interface onto a caller's cairo context. In most of them a tone and a
 * state pass through stateTone, the resulting colours go to a shaded face, and the label is drawn
 * last so that it lies on top. Nothing is stored between calls, but line width and source colour
 * stay changed on the context, so strokes set their own. A pressed look comes from darker colours
 * plus a small downward shift shared by face and label.
 */
#include "UiKit.h"

#include "Shapes.h"
#include "TextPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artgen::ui {
namespace {

// Locked drops the tone's own text colour for a fixed pale grey, so locked widgets of different
// tones differ only in the greys of face and edge.
Tone stateTone(const Tone& tone, State state) {
    switch (state) {
        case State::Pressed: return {tone.face.shade(0.8), tone.edge.shade(0.8), tone.text.shade(0.9)};
        case State::Locked: return {tone.face.grey().shade(1.25), tone.edge.grey(), Color::hex(0xeeeeee)};
        default: return tone;
    }
}

// The edge shape goes down first and the face covers all but its bottom strip. With y = 1 and h =
// 40 the edge ends at 41 and the face at 38, leaving 3 units; pressed, the face ends at 40 and
// leaves 1.
void face(cairo_t* cr, double x, double y, double w, double h, double r, const Tone& t, State state) {
    const double sink = state == State::Pressed ? 2.0 : 0.0;
    // drop edge under the face gives the button its depth
    shapes::roundedRect(cr, x, y + 2.5, w, h - 2.5, r);
    t.edge.use(cr);
    cairo_fill(cr);
    shapes::roundedRect(cr, x, y + sink, w, h - 3, r);
    shapes::fillVertical(cr, y, y + h, t.face.shade(1.18), t.face.shade(0.92));
    t.edge.use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The gloss is placed without the sink offset, so it would not line up with a lowered face.
    if (state != State::Pressed) shapes::gloss(cr, x, y, w, h - 3, r);
}

// Bold and centring come from the TextStyle defaults; size is an upper limit, since drawText
// shrinks text to fit.
TextStyle labelStyle(const Tone& t, double size) {
    TextStyle s;
    s.size = size;
    s.color = t.text;
    s.outline = 1.4;
    // dark words on a light face get a white rim; light words a rim of the button's edge
    const double light = 0.3 * t.text.r + 0.59 * t.text.g + 0.11 * t.text.b;
    s.outlineColor = light < 0.5 ? Color::hex(0xffffff) : t.edge.shade(0.85);
    return s;
}

void lockMark(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_path(cr);
    // With y pointing down, pi to 2 pi runs over the top, giving an upper half circle whose ends
    // meet the top of the body.
    cairo_arc(cr, cx, cy - s * 0.35, s * 0.32, std::numbers::pi, 2 * std::numbers::pi);
    Color::hex(0x555555).use(cr);
    cairo_set_line_width(cr, s * 0.16);
    cairo_stroke(cr);
    shapes::roundedRect(cr, cx - s * 0.5, cy - s * 0.35, s, s * 0.8, s * 0.12);
    shapes::fillStroke(cr, Color::hex(0xf2c230), Color::hex(0x7a5a00), 1);
    shapes::ellipse(cr, cx, cy, s * 0.1, s * 0.12);
    Color::hex(0x5a3a00).use(cr);
    cairo_fill(cr);
}

} // namespace

void button(cairo_t* cr, double w, double h, const Tone& tone, State state, const std::string& label, double fontSize) {
    const Tone t = stateTone(tone, state);
    // The inset of 1 leaves room for the outer half of the 1.5 wide outline. The radius follows
    // the height up to 35, then stays at 14.
    face(cr, 1, 1, w - 2, h - 2, std::min(h * 0.4, 14.0), t, state);
    const double sink = state == State::Pressed ? 2.0 : 0.0;
    drawText(cr, label, 6, 2 + sink, w - 12, h - 7, labelStyle(t, fontSize));
    if (state == State::Locked) lockMark(cr, w - h * 0.4, h * 0.45, h * 0.4);
}

void menuBar(cairo_t* cr, double w, double h, const Tone& tone, State state, const std::string& title,
             const std::string& sub) {
    const Tone t = stateTone(tone, state);
    face(cr, 1, 1, w - 2, h - 2, 12, t, state);
    const double sink = state == State::Pressed ? 2.0 : 0.0;
    if (sub.empty()) {
        drawText(cr, title, 10, 2 + sink, w - 20, h - 7, labelStyle(t, h * 0.42));
    } else {
        drawText(cr, title, 10, 3 + sink, w - 20, h * 0.5, labelStyle(t, h * 0.36));
        TextStyle s = labelStyle(t, h * 0.2);
        s.outline = 1.0;
        drawText(cr, sub, 10, h * 0.52 + sink, w - 20, h * 0.3, s);
    }
    // A locked bar is only greyed: the scenes set their own "lock.png" beside it.
}

void titleBar(cairo_t* cr, double w, double h, const Tone& tone, State state, const std::string& label) {
    const Tone t = stateTone(tone, state);
    const double sink = state == State::Pressed ? 2.0 : 0.0;
    // Ribbon tails at both ends
    for (int side = 0; side < 2; ++side) {
        // dir mirrors the tail for the right end. Each tail reaches 22 units inwards while the
        // face starts at 12, so drawing the face afterwards hides the joint.
        const double x0 = side == 0 ? 0 : w;
        const double dir = side == 0 ? 1 : -1;
        cairo_new_path(cr);
        cairo_move_to(cr, x0, h * 0.3);
        cairo_line_to(cr, x0 + dir * 22, h * 0.3);
        cairo_line_to(cr, x0 + dir * 22, h - 2);
        cairo_line_to(cr, x0, h - 2);
        cairo_line_to(cr, x0 + dir * 8, h * 0.65);
        cairo_close_path(cr);
        shapes::fillStroke(cr, t.face.shade(0.8), t.edge, 1.2);
    }
    face(cr, 12, 1, w - 24, h - 6, 8, t, state);
    drawText(cr, label, 40, 2 + sink, w - 80, h - 10, labelStyle(t, h * 0.48));
}

void ribbon(cairo_t* cr, double w, double h, const Color& colour, const std::string& label, double fontSize) {
    // White text makes labelStyle pick the rim from this darkened edge.
    const Tone t{colour, colour.shade(0.55), Color::hex(0xffffff)};
    titleBar(cr, w, h, t, State::Normal, "");
    drawText(cr, label, 30, 1, w - 60, h - 9, labelStyle(t, fontSize));
}

void stamp(cairo_t* cr, double w, double h, const Color& colour, const std::string& label, double fontSize) {
    cairo_save(cr);
    // Moving the origin to the centre makes the tilt, about 7 degrees anticlockwise, pivot there;
    // the box is smaller than w x h to make room for the turned corners.
    cairo_translate(cr, w / 2, h / 2);
    cairo_rotate(cr, -0.12);
    const double bw = w * 0.88, bh = h * 0.7;
    shapes::roundedRect(cr, -bw / 2, -bh / 2, bw, bh, 6);
    Color{1, 1, 1, 0.85}.use(cr);
    cairo_fill_preserve(cr);
    colour.use(cr);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    shapes::roundedRect(cr, -bw / 2 + 3.5, -bh / 2 + 3.5, bw - 7, bh - 7, 4);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    TextStyle s;
    s.size = fontSize;
    s.color = colour;
    drawText(cr, label, -bw / 2 + 5, -bh / 2 + 3, bw - 10, bh - 6, s);
    cairo_restore(cr);
}

void panel(cairo_t* cr, double w, double h, const Color& paper, const Color& border) {
    // The shadow ends 3 units below the frame painted over it, so it shows mainly along the
    // bottom.
    shapes::roundedRect(cr, 2, 4, w - 4, h - 5, 16);
    Color{0, 0, 0, 0.25}.use(cr);
    cairo_fill(cr);
    shapes::roundedRect(cr, 1, 1, w - 3, h - 5, 16);
    shapes::fillVertical(cr, 0, h, border.shade(1.15), border.shade(0.85));
    border.shade(0.6).use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    shapes::roundedRect(cr, 7, 7, w - 15, h - 17, 11);
    shapes::fillVertical(cr, 7, h - 10, paper.shade(1.05), paper.shade(0.97));
    border.shade(0.7).withAlpha(0.6).use(cr);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // stitched seam inside the border
    const double dash[] = {4, 3};
    // The dash pattern stays on the context, so it is cleared after the seam; otherwise later
    // strokes would be dashed too.
    cairo_set_dash(cr, dash, 2, 0);
    shapes::roundedRect(cr, 4, 4, w - 9, h - 11, 13);
    Color{1, 1, 1, 0.45}.use(cr);
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void plate(cairo_t* cr, double w, double h, const Color& colour, double iconWidth) {
    shapes::roundedRect(cr, 1, 1, w - 2, h - 2, h * 0.3);
    shapes::fillVertical(cr, 0, h, colour.shade(1.1), colour.shade(0.85));
    colour.shade(0.5).use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The light field starts 3 units after the icon space and stops 4 before the right edge: w =
    // 200 and iconWidth = 40 give 43 to 196. iconWidth must stay below w - 7.
    shapes::roundedRect(cr, iconWidth + 3, 4, w - iconWidth - 7, h - 8, h * 0.22);
    Color::hex(0xfffaf0).use(cr);
    cairo_fill(cr);
}

void roundFace(cairo_t* cr, double cx, double cy, double r, const Tone& tone, State state) {
    const Tone t = stateTone(tone, state);
    const double sink = state == State::Pressed ? 1.5 : 0.0;
    shapes::ellipse(cr, cx, cy + 1.5, r, r);
    t.edge.use(cr);
    cairo_fill(cr);
    // The face sits 2 units above the edge disc at rest and 0.5 above it when pressed.
    shapes::ellipse(cr, cx, cy + sink - 0.5, r, r);
    shapes::fillVertical(cr, cy - r, cy + r, t.face.shade(1.2), t.face.shade(0.9));
    t.edge.use(cr);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    if (state != State::Pressed) {
        shapes::ellipse(cr, cx, cy - r * 0.45, r * 0.65, r * 0.35);
        Color{1, 1, 1, 0.4}.use(cr);
        cairo_fill(cr);
    }
}

} // namespace artgen::ui
