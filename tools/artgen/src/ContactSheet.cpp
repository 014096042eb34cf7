/*
 * Draws catalogue pictures, shrunk where needed and labelled, onto large sheets for looking
 * through. The public function sorts the pictures into two cell lists, and writeGrid works in two
 * passes: it places the cells to learn the sheet's height, then creates the canvas and paints.
 * Cells only point at the caller's pictures, so that vector must stay unchanged until the call
 * returns.
 */
#include "ContactSheet.h"

#include "Canvas.h"
#include "Catalogue.h"
#include "Shapes.h"
#include "TextPainter.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace artgen {
namespace {

const Color kBackdrop = Color::hex(0xcfe8b0);

struct Cell {
    const Picture* picture;
    std::string label;
};

// Big pictures (backgrounds, popups) are shown smaller so the sheet stays browsable.
double cellZoom(const Picture& p, double zoom) { return std::min(zoom, 240.0 / std::max(p.width, p.height)); }

// Lays cells out in rows of a fixed width, each cell as tall as its row's tallest picture.
// `smallCopy`, when given, also gets the sheet at `smallWidth` pixels wide.
void writeGrid(const std::vector<Cell>& cells, int width, double zoom, const std::filesystem::path& path,
               const std::filesystem::path& smallCopy = {}, int smallWidth = 0) {
    const int gap = 6, labelHeight = 12;
    struct Placed {
        const Cell* cell;
        int x, y;
    };
    std::vector<Placed> placed;
    int x = gap, y = gap, row = 0;
    for (const auto& c : cells) {
        const double z = cellZoom(*c.picture, zoom);
        const int w = int(c.picture->width * z), h = int(c.picture->height * z);
        // Narrow pictures still take 60 pixels, so their labels have room.
        const int cw = std::max(w, 60);
        // The cell that would overrun the right edge opens the next row; by then `row` holds the
        // tallest picture of the row being closed.
        if (x + cw + gap > width) {
            x = gap;
            y += row + labelHeight + gap;
            row = 0;
        }
        placed.push_back({&c, x, y});
        x += cw + gap;
        row = std::max(row, h);
    }
    // The last row is never closed in the loop, so its height is added here.
    const int height = y + row + labelHeight + gap;
    const Canvas canvas(width, height, 1);
    cairo_t* cr = canvas.cr();
    kBackdrop.use(cr);
    cairo_paint(cr);
    for (const auto& p : placed) {
        const Picture& pic = *p.cell->picture;
        const double z = cellZoom(pic, zoom);
        const double w = pic.width * z, h = pic.height * z;
        cairo_rectangle(cr, p.x, p.y, w, h);
        Color{1, 1, 1, 0.35}.use(cr);
        cairo_fill(cr);
        cairo_save(cr);
        cairo_translate(cr, p.x, p.y);
        cairo_scale(cr, z, z);
        // The clip stops a painter spilling into neighbouring cells; cairo_restore lifts it again
        // along with the scaling.
        cairo_rectangle(cr, 0, 0, pic.width, pic.height);
        cairo_clip(cr);
        pic.draw(cr);
        cairo_restore(cr);
        TextStyle style;
        style.size = 8;
        style.bold = false;
        style.align = Align::Left;
        drawText(cr, p.cell->label, p.x, p.y + h + 1, std::max(w, 60.0), labelHeight - 2, style);
    }
    canvas.writePng(path);
    // 675 / 1500 scales the copy by 0.45.
    if (!smallCopy.empty()) canvas.writeScaledPng(smallCopy, double(smallWidth) / width);
}

} // namespace

void writeContactSheets(const std::vector<Picture>& pictures, const std::filesystem::path& folder) {
    std::map<std::string, const Picture*> byName;
    std::vector<Cell> ui;
    for (const auto& p : pictures) {
        // emplace keeps the first picture of a repeated name, so of language twins the one listed
        // first is found.
        byName.emplace(p.name, &p);
        if (p.name.rfind("pig", 0) == 0 && p.sheet.rfind("pigs", 0) == 0) continue;
        ui.push_back({&p, p.name + (p.sheet.find("_en") != std::string::npos ? " (en)" : "")});
    }
    std::vector<Cell> pigs;
    for (const int n : pigPictureNumbers()) {
        for (const int frame : {1, 4}) {
            char name[32];
            std::snprintf(name, sizeof name, "pig%03d_%d.png", n, frame);
            // at() throws if the catalogue lacks a frame; number 7 with frame 4 looks up
            // "pig007_4.png".
            pigs.push_back({byName.at(name), name});
        }
    }
    // The small copy is the README's (docs/contact-pigs.png).
    writeGrid(pigs, 1500, 1.25, folder / "pigs.png", folder / "pigs-small.png", 675);
    writeGrid(ui, 1500, 1.0, folder / "ui.png");
}

} // namespace artgen
