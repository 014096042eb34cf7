// Tiles screenshots into one contact sheet with a caption under each:
//   layout_sheet OUT.png COLUMNS CELL_WIDTH TITLE NAME1 SHOT1.png NAME2 SHOT2.png ...
// A screenshot that cannot be read leaves its cell grey, captioned all the same.
#include <cairo.h>
#include <pango/pangocairo.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Sizes in sheet pixels: the strip under each cell for its caption, the space between cells, and
// the title band at the top.
constexpr double kCaption = 22, kGap = 8, kTitle = 34;

// Draws one line centred between x and x + width, with its top at y; text too long for the width
// ends in an ellipsis. It leaves the source colour of `cr` dark, so a later fill has to set its
// own.
void caption(cairo_t* cr, const std::string& text, double x, double y, double width, double size) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_from_string("IPAPGothic");
  pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  // The layout keeps its own copy of the description, so this one can go at once.
  pango_font_description_free(font);
  pango_layout_set_width(layout, static_cast<int>(width * PANGO_SCALE));
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_move_to(cr, x, y);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

}  // namespace

int main(int argc, char** argv) {
  // The program name and four fixed arguments make 5; the rest must come in pairs. Exactly 5 is
  // accepted and gives a sheet with only its title.
  if (argc < 5 || (argc - 5) % 2 != 0) {
    std::fprintf(stderr, "usage: %s OUT.png COLUMNS CELL_WIDTH TITLE [NAME SHOT.png]...\n", argv[0]);
    return 2;
  }
  // atoi gives 0 for text that is no number; at least one column keeps the divisions by `columns`
  // below valid.
  const int columns = std::max(1, std::atoi(argv[2]));
  const double cellW = std::max(40, std::atoi(argv[3]));
  const double cellH = std::round(cellW * 568.0 / 320.0);
  const int cells = (argc - 5) / 2;
  // Rounds up so a part-filled last row gets its space: 7 cells in 3 columns give (7 + 2) / 3 = 3
  // rows.
  const int rows = (cells + columns - 1) / columns;
  const int width = static_cast<int>(kGap + columns * (cellW + kGap));
  const int height = static_cast<int>(kTitle + kGap + rows * (cellH + kCaption + kGap));
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  cairo_set_source_rgb(cr, 0.93, 0.93, 0.9);
  cairo_paint(cr);
  caption(cr, argv[4], 0, 6, width, 20);
  for (int i = 0; i < cells; ++i) {
    const double x = kGap + (i % columns) * (cellW + kGap);
    const double y = kTitle + kGap + (i / columns) * (cellH + kCaption + kGap);
    // Cairo returns a surface in an error state, not null, when the file cannot be read, so the
    // status check and the destroy below work either way.
    cairo_surface_t* shot = cairo_image_surface_create_from_png(argv[6 + 2 * i]);
    if (cairo_surface_status(shot) == CAIRO_STATUS_SUCCESS && cairo_image_surface_get_width(shot) > 0) {
      cairo_save(cr);
      cairo_translate(cr, x, y);
      // The smaller ratio fits the whole shot in the cell without distortion: 640x1136 in a
      // 160x284 cell is drawn at 0.25. A shot of another shape leaves background at its right or
      // bottom.
      const double s =
          std::min(cellW / cairo_image_surface_get_width(shot), cellH / cairo_image_surface_get_height(shot));
      cairo_scale(cr, s, s);
      cairo_set_source_surface(cr, shot, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_paint(cr);
      cairo_restore(cr);
    } else {
      cairo_rectangle(cr, x, y, cellW, cellH);
      cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
      cairo_fill(cr);
    }
    cairo_surface_destroy(shot);
    caption(cr, argv[5 + 2 * i], x, y + cellH + 3, cellW, 13);
  }
  cairo_destroy(cr);
  const cairo_status_t written = cairo_surface_write_to_png(sheet, argv[1]);
  cairo_surface_destroy(sheet);
  if (written != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "layout_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
