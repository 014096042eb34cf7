#include "Catalogue.h"
#include "PigPainter.h"

#include <cstdio>

namespace artgen {
namespace {

std::string pigFrameName(int number, int frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "pig%03d_%d.png", number, frame);
    return buf;
}

// Start-up needs breeds 1-5 (the loading pig) before the farm's sheets load; the piglets
// and the old, sick and golden pigs ride along there. The other breeds fill six sheets of the same size.
std::string pigSheetFor(int number) {
    if (number <= 5 || number >= 700) return "pigs2.plist";
    static const char* const kSheets[] = {"pigs.plist",  "pigs3.plist", "pigs4.plist",
                                          "pigs5.plist", "pigs6.plist", "pigs7.plist"};
    return kSheets[(number - 6) * 6 / 73];
}

bool isPigletPicture(int number) { return number >= 700 && number <= 728; }

} // namespace

std::vector<int> pigPictureNumbers() {
    std::vector<int> numbers;
    for (int b = 1; b <= 78; ++b) numbers.push_back(b);
    for (int y = 700; y <= 719; ++y) numbers.push_back(y);
    numbers.push_back(728);
    for (int s = 900; s <= 904; ++s) numbers.push_back(s);
    return numbers;
}

void addPigPictures(std::vector<Picture>& out) {
    for (const int number : pigPictureNumbers()) {
        const PigLook look = pigLookFor(number);
        const int w = isPigletPicture(number) ? 56 : 72;
        const int h = isPigletPicture(number) ? 46 : 60;
        for (int frame = 1; frame <= kPigFrames; ++frame) {
            out.push_back({pigFrameName(number, frame), w, h, pigSheetFor(number),
                           [look, frame, w, h](cairo_t* cr) { paintPig(cr, look, frame, w, h); }});
        }
    }
}

} // namespace artgen
