#include "Catalogue.h"

#include <set>
#include <stdexcept>

namespace artgen {

std::vector<Picture> allPictures() {
    std::vector<Picture> out;
    addPigPictures(out);
    addInterfacePictures(out);
    addIconPictures(out);
    addFarmPictures(out);
    addScenePictures(out);
    addHuntPictures(out);
    // A name may appear once per sheet (the language twins) but never twice in one place.
    std::set<std::pair<std::string, std::string>> seen;
    for (const auto& p : out) {
        if (!seen.insert({p.sheet, p.name}).second)
            throw std::logic_error("picture " + p.name + " is listed twice in " +
                                   (p.sheet.empty() ? "images" : p.sheet));
        if (p.width <= 0 || p.height <= 0) throw std::logic_error("picture " + p.name + " has no size");
    }
    return out;
}

} // namespace artgen
