/*
 * Draws text inside a box, shrinking the font until it fits. A Pango layout is built and measured
 * at the requested size and rebuilt smaller as needed. The final measurements then place the
 * block, centred vertically and aligned horizontally by style. An optional outline is painted
 * first and the text itself over it.
 */
#include "TextPainter.h"

#include <pango/pangocairo.h>

#include <memory>

namespace artgen {
namespace {

struct LayoutDeleter {
    // Layouts are GObjects, so they are released by dropping a reference, not by delete.
    void operator()(PangoLayout* l) const { g_object_unref(l); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

LayoutPtr makeLayout(cairo_t* cr, const std::string& text, double size, const TextStyle& style) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, kFontFamily);
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // Absolute size is in device units, so the font resolution does not affect it.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    // The layout keeps its own copy of the description.
    pango_font_description_free(font);
    const PangoAlignment align = style.align == Align::Left    ? PANGO_ALIGN_LEFT
                                 : style.align == Align::Right ? PANGO_ALIGN_RIGHT
                                                               : PANGO_ALIGN_CENTER;
    pango_layout_set_alignment(layout.get(), align);
    pango_layout_set_text(layout.get(), text.c_str(), -1);
    return layout;
}

} // namespace

void drawText(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextStyle& style) {
    // Hinting off: the same layout at both content scales, so hd is sd doubled.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_save(cr);
    // Must come before makeLayout, which takes its font settings from the context; the restore at
    // the end undoes it.
    cairo_set_font_options(cr, options);
    double size = style.size;
    LayoutPtr layout = makeLayout(cr, text, size, style);
    PangoRectangle ink, logical;
    for (;;) {
        pango_layout_get_extents(layout.get(), &ink, &logical);
        const double lw = logical.width / double(PANGO_SCALE);
        const double lh = logical.height / double(PANGO_SCALE);
        // Size 20 is tried, then 18.4, then about 16.9. The floor is tested before shrinking, so
        // 5.2 can still drop to about 4.8; after that the text is drawn even if it overflows.
        if ((lw <= w && lh <= h) || size <= 5) break;
        size *= 0.92;
        layout = makeLayout(cr, text, size, style);
    }
    const double lw = logical.width / double(PANGO_SCALE);
    const double lh = logical.height / double(PANGO_SCALE);
    const double left = style.align == Align::Left ? x : style.align == Align::Right ? x + w - lw : x + (w - lw) / 2;
    const double top = y + (h - lh) / 2;
    // The extra Pango unit, 1/1024, makes up for truncation, which could otherwise wrap the
    // longest line.
    pango_layout_set_width(layout.get(), static_cast<int>(lw * PANGO_SCALE) + 1);
    cairo_move_to(cr, left - logical.x / double(PANGO_SCALE), top);
    if (style.outline > 0) {
        pango_cairo_layout_path(cr, layout.get());
        style.outlineColor.use(cr);
        // A stroke is centred on the glyph edge and the text covers its inner half, so outline 3
        // needs a width of 6 to show 3.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // Stroking cleared the path and with it the current point.
        cairo_move_to(cr, left - logical.x / double(PANGO_SCALE), top);
    }
    style.color.use(cr);
    pango_cairo_show_layout(cr, layout.get());
    cairo_restore(cr);
    cairo_font_options_destroy(options);
}

} // namespace artgen
