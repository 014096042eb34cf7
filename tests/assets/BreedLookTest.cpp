// Every breed's generated picture against what its data says of it: the body's colour
// and the markings its name or the first sentence of its description names.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "PigLook.h"
#include "PigPainter.h"

namespace {

enum class Body { Any, Pink, White, Black, Brown, Gold, Green, Light };
enum class Marks { Any, Dark, Some };

struct Expected {
    Body body = Body::Any;
    Marks marks = Marks::Any;
};

// What the English data says, breed by breed (name | first sentence of the description).
// A breed whose words name a colour or a marking must be here.
const std::map<int, Expected> kSaid = {
    {1, {Body::Pink, Marks::Any}},    // Pink Pig
    {2, {Body::White, Marks::Dark}},  // Spotted Pig | White with black patches
    {3, {Body::Black, Marks::Any}},   // Black Pig | glossy black coat
    {4, {Body::Brown, Marks::Any}},   // Brown Pig | A brown pig
    {5, {Body::Light, Marks::Some}},  // Woolly Pig | curls like a sheep
    {14, {Body::Any, Marks::Any}},    // Curly-tail Pig: its tail, not its coat
    {17, {Body::Gold, Marks::Any}},   // Sunbeam Pig | wool glows faintly gold
    {20, {Body::Any, Marks::Any}},    // Apple Pig: red cheeks
    {21, {Body::White, Marks::Dark}}, // Panda Pig | Black only around the eyes
    {22, {Body::Any, Marks::Some}},   // Striped Pig
    {23, {Body::Any, Marks::Some}},   // Heart Pig | a heart-shaped patch
    {24, {Body::Any, Marks::Any}},    // Rosy-cheek Pig: its cheeks
    {25, {Body::Light, Marks::Some}}, // Curly Wool Pig | corkscrew curls
    {27, {Body::Any, Marks::Some}},   // Muddy Pig
    {31, {Body::Any, Marks::Some}},   // Gold Star Pig | a gold-star mark
    {37, {Body::White, Marks::Any}},  // Snowflake Pig | Pure white
    {40, {Body::Brown, Marks::Any}},  // Chestnut Pig | chestnut-brown
    {41, {Body::White, Marks::Any}},  // Milky Pig | Milky white skin
    {46, {Body::Pink, Marks::Any}},   // Cherry Blossom Pig | blossom-pink fur
    {66, {Body::Any, Marks::Some}},   // Mushroom Pig | a mushroom-shaped spot
    {68, {Body::White, Marks::Any}},  // Dandelion Pig | Fluffy white fur
    {70, {Body::Green, Marks::Any}},  // Frog Pig | A greenish pig
    {75, {Body::White, Marks::Dark}}, // Zebra Pig | Striped black and white
};

const std::regex kColourWords(
    R"(\b(black|white|brown|pink|gold|golden|grey|gray|blue|green|greenish|red|cream|chocolate|yellow|spot|spots|spotted|patch|patches|stripe|stripes|striped|curl|curls|curly|wool|woolly|mud|muddy|snow|milky|chestnut|rosy)\b)",
    std::regex::icase);

struct Breed {
    int number = 0;
    std::string words; // name | first sentence
};

std::vector<std::string> csvFields(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) out.push_back(field);
    return out;
}

std::vector<Breed> breeds() {
    std::ifstream in(HOG_TEST_RESOURCES_DIR "/pig_kinds_en.csv");
    std::string line;
    std::getline(in, line);
    std::vector<Breed> out;
    while (std::getline(in, line)) {
        const auto f = csvFields(line);
        if (f.size() < 10 || f[0].empty()) continue;
        const int number = std::stoi(f[0]);
        if (number > 78) continue; // the special pigs have their own looks
        out.push_back({number, f[1] + " | " + f[9].substr(0, f[9].find('.'))});
    }
    return out;
}

struct Rgb {
    double r = 0, g = 0, b = 0;
    double value() const { return std::max({r, g, b}); }
    double saturation() const {
        const double v = value();
        return v <= 0 ? 0 : (v - std::min({r, g, b})) / v;
    }
    double hue() const {
        const double v = value(), c = v - std::min({r, g, b});
        if (c <= 0) return 0;
        double h = v == r ? std::fmod((g - b) / c, 6.0) : v == g ? (b - r) / c + 2 : (r - g) / c + 4;
        if (h < 0) h += 6;
        return h * 60;
    }
    double luminance() const { return 0.3 * r + 0.59 * g + 0.11 * b; }
};

struct Render {
    int size = 0;
    std::vector<uint32_t> argb;
};

constexpr int kCanvas = 144; // the 72-point picture at twice its size

Render render(const artgen::PigLook& look) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCanvas, kCanvas);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, 2, 2);
    artgen::paintPig(cr, look, 1, 72, 72);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    Render out{kCanvas, std::vector<uint32_t>(static_cast<size_t>(kCanvas) * kCanvas)};
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < kCanvas; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface) + y * stride);
        std::copy(row, row + kCanvas, out.argb.begin() + static_cast<long>(y) * kCanvas);
    }
    cairo_surface_destroy(surface);
    return out;
}

Rgb rgbOf(uint32_t argb) {
    const double a = (argb >> 24) / 255.0;
    if (a <= 0) return {};
    return {((argb >> 16) & 0xff) / 255.0 / a, ((argb >> 8) & 0xff) / 255.0 / a, (argb & 0xff) / 255.0 / a};
}

struct Sampled {
    Rgb body;
    double markShare = 0; // of the opaque pixels, those the markings change
    Rgb marks;
};

// The picture as drawn, against the same look without its pattern: the pixels the two share
// most are the body; those that differ are the markings.
Sampled sample(int breed) {
    const artgen::PigLook look = artgen::pigLookFor(breed);
    artgen::PigLook plain = look;
    plain.pattern = artgen::Pattern::None;
    const Render drawn = render(look), bare = render(plain);
    std::map<uint32_t, int> counts;
    int opaque = 0, changed = 0;
    Rgb markSum;
    for (size_t i = 0; i < drawn.argb.size(); ++i) {
        if ((drawn.argb[i] >> 24) < 250) continue;
        ++opaque;
        if (drawn.argb[i] != bare.argb[i]) {
            ++changed;
            const Rgb c = rgbOf(drawn.argb[i]);
            markSum = {markSum.r + c.r, markSum.g + c.g, markSum.b + c.b};
        } else {
            ++counts[drawn.argb[i] & 0xf0f0f0]; // near colours count together
        }
    }
    Sampled s;
    uint32_t top = 0;
    int best = 0;
    for (const auto& [colour, n] : counts)
        if (n > best) best = n, top = colour;
    s.body = rgbOf(0xff000000 | top | 0x080808);
    s.markShare = opaque ? static_cast<double>(changed) / opaque : 0;
    if (changed) s.marks = {markSum.r / changed, markSum.g / changed, markSum.b / changed};
    return s;
}

bool bodyIs(Body body, const Rgb& c) {
    const double h = c.hue(), s = c.saturation(), v = c.value();
    switch (body) {
        case Body::Any: return true;
        case Body::Pink: return (h >= 320 || h <= 20) && s >= 0.12 && s <= 0.6 && v >= 0.75;
        case Body::White: return s <= 0.12 && v >= 0.85;
        case Body::Light: return s <= 0.25 && v >= 0.8;
        case Body::Black: return v <= 0.3;
        case Body::Brown: return h >= 10 && h <= 45 && s >= 0.35 && v >= 0.3 && v <= 0.8;
        case Body::Gold: return h >= 38 && h <= 60 && s >= 0.45 && v >= 0.7;
        case Body::Green: return h >= 70 && h <= 170 && s >= 0.2;
    }
    return false;
}

const char* bodyName(Body body) {
    static const char* const names[] = {"any", "pink", "white", "black", "brown", "gold", "green", "light"};
    return names[static_cast<int>(body)];
}

TEST(BreedLookTest, EveryBreedThatItsDataDescribesIsChecked) {
    for (const Breed& breed : breeds()) {
        if (std::regex_search(breed.words, kColourWords)) {
            EXPECT_TRUE(kSaid.count(breed.number)) << breed.number << " " << breed.words;
        }
    }
}

TEST(BreedLookTest, PicturesShowTheCoatTheirDataNames) {
    for (const Breed& breed : breeds()) {
        const auto said = kSaid.find(breed.number);
        if (said == kSaid.end()) continue;
        const Sampled s = sample(breed.number);
        SCOPED_TRACE(std::to_string(breed.number) + " " + breed.words);
        EXPECT_TRUE(bodyIs(said->second.body, s.body))
            << "body should be " << bodyName(said->second.body) << ", drawn r" << s.body.r << " g" << s.body.g << " b"
            << s.body.b;
        if (said->second.marks != Marks::Any) {
            EXPECT_GE(s.markShare, 0.02) << "no markings drawn";
        }
        if (said->second.marks == Marks::Dark) {
            EXPECT_LE(s.marks.luminance(), 0.5) << "markings not dark";
        }
    }
}

} // namespace
