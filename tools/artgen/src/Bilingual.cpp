/*
 * Registers one picture in two sheets, the same painter drawing a different text for each.
 */
#include "Bilingual.h"

namespace artgen {

void addBilingual(std::vector<Picture>& out, const std::string& base, const std::string& name, int w, int h,
                  const Words& words, const TextPainterFn& paint) {
    // Copies let the draw functions outlive words.
    const std::string ja = words.ja, en = words.en;
    out.push_back({name, w, h, base + ".plist", [paint, ja](cairo_t* cr) { paint(cr, ja); }});
    out.push_back({name, w, h, base + "_en.plist", [paint, en](cairo_t* cr) { paint(cr, en); }});
}

} // namespace artgen
