/*
 * Measures text with pango and draws it with cairo, both through makeLayout(), so the line breaks
 * found when measuring hold when drawing. measured() keeps size and ink per TextStyle, worked out
 * on one shared 1 x 1 surface, and TextPlacement fits that result into the caller's box. render()
 * uses the same placement to shift the layout into a picture-sized surface, then turns cairo's
 * pixels into straight RGBA. The cache and the shared cairo context have no lock, which is why
 * calls must stay on one thread.
 */
#include "engine/label/TextLayout.h"

#include "engine/label/TextPlacement.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <map>

namespace eng {
namespace {

// Metrics must not depend on the drawing scale, so hinting is off everywhere.
void applyFontOptions(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options);
  cairo_font_options_destroy(options);
}

PangoAlignment pangoAlignment(TextAlignment alignment) {
  switch (alignment) {
    case TextAlignment::Left: return PANGO_ALIGN_LEFT;
    case TextAlignment::Right: return PANGO_ALIGN_RIGHT;
    case TextAlignment::Center: break;
  }
  return PANGO_ALIGN_CENTER;
}

// The caller owns the returned layout and must release it with g_object_unref. Any scale on cr has
// to be set before this call, because the layout's context takes over cr's transform when it is
// created.
PangoLayout* makeLayout(cairo_t* cr, const TextStyle& style) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  applyFontOptions(pango_layout_get_context(layout));
  // Pango does not notice changes made directly to a layout's context; without this call it could
  // go on using results from the old font options.
  pango_layout_context_changed(layout);
  PangoFontDescription* font = pango_font_description_new();
  // Every font name the game asks for maps to the one packaged family.
  pango_font_description_set_family(font, TextLayout::kFontFamily);
  // Pango counts in 1/1024 units, so size 12 becomes 12288. The absolute size keeps the screen's
  // DPI out of the result.
  pango_font_description_set_absolute_size(font, style.fontSize * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  if (style.wrapWidth > 0) {
    pango_layout_set_width(layout, static_cast<int>(style.wrapWidth * PANGO_SCALE));
    // Breaks between words where possible, and inside a word only when it is too long for a line
    // by itself.
    pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  }
  pango_layout_set_alignment(layout, pangoAlignment(style.alignment));
  pango_layout_set_text(layout, style.text.c_str(), -1);
  return layout;
}

struct Measured {
  MeasuredText text;  // the ink from the logical box's top-left corner
  float offsetX = 0;  // where the logical box starts in layout space
  float offsetY = 0;
};

// Converts pango units to points and moves the ink so that it counts from the logical box's
// corner. Ink without area stays an empty rect, as for a text of spaces.
Measured measureLayout(PangoLayout* layout, const TextStyle& style) {
  PangoRectangle ink, logical;
  pango_layout_get_extents(layout, &ink, &logical);
  Measured m;
  const float width = static_cast<float>(logical.width) / PANGO_SCALE;
  m.text.size = {style.wrapWidth > 0 ? style.wrapWidth : width, static_cast<float>(logical.height) / PANGO_SCALE};
  m.offsetX = style.wrapWidth > 0 ? 0 : static_cast<float>(logical.x) / PANGO_SCALE;
  m.offsetY = static_cast<float>(logical.y) / PANGO_SCALE;
  if (ink.width > 0 && ink.height > 0) {
    m.text.ink = {static_cast<float>(ink.x) / PANGO_SCALE - m.offsetX,
                  static_cast<float>(ink.y) / PANGO_SCALE - m.offsetY, static_cast<float>(ink.width) / PANGO_SCALE,
                  static_cast<float>(ink.height) / PANGO_SCALE};
  }
  return m;
}

// Member order matters: cr is created from surface, so surface must be declared first. Nothing is
// drawn here; pango only needs a cairo context to measure with.
struct MeasureContext {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* cr = cairo_create(surface);
  std::map<TextStyle, Measured> cache;
  ~MeasureContext() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

MeasureContext& measureContext() {
  static MeasureContext context;
  return context;
}

// Returns a copy, so a caller's result outlives a later clearing of the cache. The box size is not
// part of the key, since the measurement does not depend on it.
Measured measured(const TextStyle& style) {
  MeasureContext& ctx = measureContext();
  if (const auto found = ctx.cache.find(style); found != ctx.cache.end()) return found->second;
  PangoLayout* layout = makeLayout(ctx.cr, style);
  const Measured m = measureLayout(layout, style);
  g_object_unref(layout);
  // Texts change with every points display; keep the cache from growing without end.
  if (ctx.cache.size() > 4096) ctx.cache.clear();
  ctx.cache.emplace(style, m);
  return m;
}

// Undoes cairo's multiplication by alpha, rounding to nearest: channel 64 at alpha 128 gives
// (16320 + 64) / 128 = 128. Alpha 0 carries no colour and would divide by zero.
uint8_t unpremultiply(uint8_t channel, uint8_t alpha) {
  return alpha == 0 ? 0 : static_cast<uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
}

}  // namespace

Size TextLayout::measure(const TextStyle& style) { return measured(style).text.size; }

Rect TextLayout::inkRect(const TextStyle& style, const Size& boxSize) {
  return TextPlacement(style, measured(style).text, boxSize).inkRect();
}

Rect TextLayout::pictureRect(const TextStyle& style, const Size& boxSize) {
  return TextPlacement(style, measured(style).text, boxSize).pictureRect();
}

RgbaImage TextLayout::render(const TextStyle& style, const Color3B& color, float scale, const Size& boxSize) {
  const Measured m = measured(style);
  const TextPlacement placement(style, m.text, boxSize);
  const Rect picture = placement.pictureRect();
  RgbaImage image;
  // Rounds up so that a partly covered last pixel is kept: 101 points at scale 1.5 give 152
  // pixels. The minimum of 1 leaves an empty text with a valid surface.
  image.width = std::max(1, static_cast<int>(std::ceil(picture.size.width * scale)));
  image.height = std::max(1, static_cast<int>(std::ceil(picture.size.height * scale)));
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  PangoLayout* layout = makeLayout(cr, style);
  const Vec2 origin = placement.pictureOrigin();
  // Cairo puts the layout's origin at this point, in design points because of the scale above.
  // Subtracting the picture's origin makes room for ink outside the box: an origin x of -3 with
  // shift 10 and no offset starts the text at 13.
  cairo_move_to(cr, -origin.x - m.offsetX + placement.alignShift(), -origin.y - m.offsetY);
  cairo_set_source_rgb(cr, color.r / 255.0, color.g / 255.0, color.b / 255.0);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  // Cairo may still hold pending drawing; it must be flushed before the pixels are read directly.
  cairo_surface_flush(surface);

  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  image.pixels.resize(static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4);
  for (int y = 0; y < image.height; ++y) {
    // The stride is in bytes and may exceed width * 4, so rows are stepped by it and not by the
    // width.
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      // ARGB32 is a native-endian 32-bit value with alpha on top, so shifting works for either
      // byte order.
      const uint32_t argb = row[x];
      const auto a = static_cast<uint8_t>(argb >> 24);
      uint8_t* out =
          &image.pixels[(static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)) * 4];
      out[0] = unpremultiply(static_cast<uint8_t>(argb >> 16), a);
      out[1] = unpremultiply(static_cast<uint8_t>(argb >> 8), a);
      out[2] = unpremultiply(static_cast<uint8_t>(argb), a);
      out[3] = a;
    }
  }
  cairo_surface_destroy(surface);
  return image;
}

void TextLayout::clearCache() { measureContext().cache.clear(); }

}  // namespace eng

#if defined(__SANITIZE_ADDRESS__)
// fontconfig and pango keep their font caches until the process ends; that is not our leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libpango-1.0.so\nleak:libpangoft2-1.0.so\nleak:libpangocairo-1.0.so\n"
         "leak:libcairo.so\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libharfbuzz.so\n";
}
#endif
