// Every name in the inventory exists in both display folders, in a sheet whose texture
// holds it, and the hd folder is the sd folder at twice the pixels.
#include "Inventory.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <array>
#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <regex>

namespace hogtest {
namespace {

// Comparable so that a texture's real size can be checked against the size its sheet states.
struct Size {
    int w = 0, h = 0;
    bool operator==(const Size&) const = default;
};

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// One parsed plist. Both maps are filled together under the same frame names, so a name from one
// can be looked up in the other.
struct Sheet {
    std::map<std::string, Rect> frames;
    std::map<std::string, Size> sourceSizes;
    std::string texture;
    Size size;
};

// Each byte is widened before the shift, since a plain int could overflow at 24 bits. The bytes 00
// 00 08 00 give 2048.
std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// Width and height from a PNG's header; nothing when the file is missing or not a PNG.
std::optional<Size> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Exactly as far as the height: 8 bytes of signature, 4 of chunk length, the IHDR name at 12,
    // width at 16 and height at 20.
    std::array<unsigned char, 24> head{};
    // Covers a missing file as well as one shorter than 24 bytes.
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature, signature + 8, head.begin()) ||
        std::string(head.begin() + 12, head.begin() + 16) != "IHDR")
        return std::nullopt;
    return Size{int(bigEndian(&head[16])), int(bigEndian(&head[20]))};
}

// The whole text must match: "{512, 256}" gives 512 and 256, anything else throws, which
// GoogleTest reports as a failure of the running test.
Size parseSize(const std::string& text) {
    std::smatch m;
    static const std::regex re(R"(\{\s*(-?\d+)\s*,\s*(-?\d+)\s*\})");
    if (!std::regex_match(text, m, re)) throw std::runtime_error("bad size \"" + text + "\"");
    return {std::stoi(m[1]), std::stoi(m[2])};
}

// Accepts no minus sign, so a frame left of or above the texture throws here. Spaces are allowed
// around the numbers but not between the two inner pairs.
Rect parseRect(const std::string& text) {
    std::smatch m;
    static const std::regex re(R"(\{\{\s*(\d+)\s*,\s*(\d+)\s*\},\{\s*(\d+)\s*,\s*(\d+)\s*\}\})");
    if (!std::regex_match(text, m, re)) throw std::runtime_error("bad rectangle \"" + text + "\"");
    return {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]), std::stoi(m[4])};
}

// The string value following <key>name</key> in a plist dict.
std::string valueOf(const pugi::xml_node& dict, const char* key) {
    // A plist dict is a flat run of key and value siblings, so the value is the node right after
    // its key. pugixml drops whitespace-only text by default, so line breaks do not get in
    // between.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling().text().get();
    throw std::runtime_error(std::string("no key ") + key);
}

// The same walk as valueOf, for a key whose value is itself a dict.
pugi::xml_node dictOf(const pugi::xml_node& dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key"))
        if (std::string(k.text().get()) == key) return k.next_sibling("dict");
    throw std::runtime_error(std::string("no dict ") + key);
}

Sheet loadSheet(const std::filesystem::path& file) {
    pugi::xml_document doc;
    if (!doc.load_file(file.c_str())) throw std::runtime_error("cannot parse " + file.string());
    // A missing element gives an empty node rather than an error; dictOf then finds no key in it
    // and throws.
    const pugi::xml_node root = doc.child("plist").child("dict");
    Sheet sheet;
    const pugi::xml_node frames = dictOf(root, "frames");
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        const pugi::xml_node frame = k.next_sibling("dict");
        sheet.frames[k.text().get()] = parseRect(valueOf(frame, "frame"));
        sheet.sourceSizes[k.text().get()] = parseSize(valueOf(frame, "sourceSize"));
    }
    const pugi::xml_node meta = dictOf(root, "metadata");
    sheet.texture = valueOf(meta, "textureFileName");
    sheet.size = parseSize(valueOf(meta, "size"));
    return sheet;
}

// Strict comparisons let neighbours touch: a 20 wide frame at x 0 and another at x 20 do not
// overlap, because 20 < 20 is false.
bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// A picture whose drawing put nothing on the canvas is a missing picture in disguise.
class Pixels {
public:
    // Cairo returns a surface object even when the file cannot be read and keeps the error inside
    // it, so ok() has to be asked before any pixel is looked at.
    explicit Pixels(const std::filesystem::path& png) : surface_(cairo_image_surface_create_from_png(png.c_str())) {}
    ~Pixels() { cairo_surface_destroy(surface_); }
    // A copy would release the same surface a second time.
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool ok() const { return cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS; }
    // Needs ok() to be true and the rectangle to lie within the picture. Each pixel is a 32-bit
    // word with alpha in its top byte, so one pixel that is not fully transparent is enough; an
    // empty rectangle gives false.
    bool anyVisible(const Rect& r) const {
        const unsigned char* data = cairo_image_surface_get_data(surface_);
        const int stride = cairo_image_surface_get_stride(surface_);
        for (int y = r.y; y < r.y + r.h; ++y) {
            // The stride counts bytes and may exceed four times the width, so the row is found on
            // the byte pointer before the cast.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + std::size_t(y) * stride);
            for (int x = r.x; x < r.x + r.w; ++x)
                if (row[x] >> 24) return true;
        }
        return false;
    }

private:
    cairo_surface_t* surface_;
};

// Loaded on first use and kept for the whole run, so the references that tests take from it stay
// valid.
const Inventory& inventory() {
    static const Inventory inv = loadInventory(assetsDir() / "inventory.json");
    return inv;
}

struct Folder {
    const char* name;
    int scale;
};

class AssetFolder : public ::testing::TestWithParam<Folder> {
protected:
    std::filesystem::path dir() const { return assetsDir() / GetParam().name; }
};

TEST_P(AssetFolder, EverySheetHoldsExactlyItsFramesInsideItsTexture) {
    for (const auto& [sheetName, names] : inventory().sheets) {
        SCOPED_TRACE(sheetName);
        const Sheet sheet = loadSheet(dir() / sheetName);
        const auto texture = pngSize(dir() / sheet.texture);
        // Stops the test here, as the lines below read through the optional.
        ASSERT_TRUE(texture) << "texture " << sheet.texture << " missing";
        EXPECT_EQ(*texture, sheet.size) << "texture size differs from the sheet's";
        EXPECT_LE(texture->w, 2048);
        EXPECT_LE(texture->h, 2048);
        std::set<std::string> inSheet;
        for (const auto& [name, r] : sheet.frames) {
            inSheet.insert(name);
            EXPECT_GT(r.w, 0) << name;
            EXPECT_GT(r.h, 0) << name;
            // Equality is allowed because x + w is one past the frame's last column.
            EXPECT_LE(r.x + r.w, texture->w) << name << " runs off the texture";
            EXPECT_LE(r.y + r.h, texture->h) << name << " runs off the texture";
            // A trimmed frame would be smaller than its source size, so equal sizes mean the full
            // picture was stored.
            EXPECT_EQ((Size{r.w, r.h}), sheet.sourceSizes.at(name)) << name << " is trimmed";
        }
        // Set equality catches both a frame the sheet lacks and one the inventory does not list.
        EXPECT_EQ(inSheet, names);
        // Starting b just after a checks each pair once and no frame against itself: four frames
        // take six checks.
        for (auto a = sheet.frames.begin(); a != sheet.frames.end(); ++a)
            for (auto b = std::next(a); b != sheet.frames.end(); ++b)
                EXPECT_FALSE(overlaps(a->second, b->second)) << a->first << " overlaps " << b->first;
    }
}

TEST_P(AssetFolder, EveryPictureShowsSomething) {
    for (const auto& [sheetName, names] : inventory().sheets) {
        const Sheet sheet = loadSheet(dir() / sheetName);
        // Decoded once per sheet, then searched frame by frame.
        const Pixels pixels(dir() / sheet.texture);
        ASSERT_TRUE(pixels.ok()) << sheet.texture;
        for (const auto& [name, r] : sheet.frames)
            EXPECT_TRUE(pixels.anyVisible(r)) << sheetName << ": " << name << " is blank";
    }
    for (const auto& name : inventory().images) {
        const Pixels pixels(dir() / name);
        ASSERT_TRUE(pixels.ok()) << name;
        // Cairo has already decoded this file, so its header yields a size to read.
        const auto size = pngSize(dir() / name);
        EXPECT_TRUE(pixels.anyVisible({0, 0, size->w, size->h})) << name << " is blank";
    }
}

TEST_P(AssetFolder, EveryStandaloneImageIsAPng) {
    for (const auto& name : inventory().images) EXPECT_TRUE(pngSize(dir() / name)) << name;
}

TEST_P(AssetFolder, ParticleFilesNameATextureThatExists) {
    for (const auto& name : inventory().particles) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file((dir() / name).c_str())) << name;
        // The texture name is resolved in the same display folder as the particle file, so each
        // folder needs its own copy.
        const std::string texture = valueOf(doc.child("plist").child("dict"), "textureFileName");
        EXPECT_TRUE(pngSize(dir() / texture)) << name << " uses " << texture;
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, AssetFolder, ::testing::Values(Folder{"sd", 1}, Folder{"hd", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Compares sizes, not positions, so the two folders may pack their sheets differently: a 30 x 40
// frame must be 60 x 80 in hd. Only sd names are walked here; an extra hd frame fails the
// exact-set check in the folder test.
TEST(AssetScales, HdPicturesAreTwiceTheSdPixels) {
    for (const auto& [sheetName, names] : inventory().sheets) {
        const Sheet sd = loadSheet(assetsDir() / "sd" / sheetName);
        const Sheet hd = loadSheet(assetsDir() / "hd" / sheetName);
        for (const auto& [name, r] : sd.frames) {
            // Comes before at(), which would throw on a missing name.
            ASSERT_TRUE(hd.frames.count(name)) << name << " missing from hd " << sheetName;
            const Rect& big = hd.frames.at(name);
            EXPECT_EQ(big.w, 2 * r.w) << name;
            EXPECT_EQ(big.h, 2 * r.h) << name;
        }
    }
    for (const auto& name : inventory().images) {
        const auto sd = pngSize(assetsDir() / "sd" / name), hd = pngSize(assetsDir() / "hd" / name);
        ASSERT_TRUE(sd && hd) << name;
        EXPECT_EQ(hd->w, 2 * sd->w) << name;
        EXPECT_EQ(hd->h, 2 * sd->h) << name;
    }
}

// Start-up shows the loading letters and a walking pig of breed 1-5 before the farm's
// sheets are loaded, so those frames must live in the sheets start-up loads.
TEST(AssetSheets, StartupSheetsHoldTheLoadingAnimation) {
    // Only the inventory is read here; that the files really hold these frames is left to the
    // folder tests.
    const auto& sheets = inventory().sheets;
    for (const char* letters : {"parts2.plist", "parts2_en.plist"}) {
        ASSERT_TRUE(sheets.count(letters)) << letters;
        for (int n = 1; n <= 8; ++n)
            EXPECT_TRUE(sheets.at(letters).count("loading0" + std::to_string(n) + ".png"))
                << letters << " letter " << n;
    }
    ASSERT_TRUE(sheets.count("pigs2.plist"));
    for (int breed = 1; breed <= 5; ++breed) {
        for (int frame = 1; frame <= 7; ++frame) {
            char name[32];
            // The breed is padded to three digits: breed 3, frame 7 is pig003_7.png.
            std::snprintf(name, sizeof name, "pig%03d_%d.png", breed, frame);
            EXPECT_TRUE(sheets.at("pigs2.plist").count(name)) << name;
        }
    }
}

// Equal name sets mean that a frame found in one language's sheet is also found in the other's.
TEST(AssetSheets, LanguageTwinsHoldTheSameFrames) {
    const auto& sheets = inventory().sheets;
    for (const char* base : {"parts2", "parts4"}) {
        const std::string ja = std::string(base) + ".plist", en = std::string(base) + "_en.plist";
        ASSERT_TRUE(sheets.count(ja) && sheets.count(en)) << base;
        EXPECT_EQ(sheets.at(ja), sheets.at(en)) << base;
    }
}

// Goes from the last byte to the first, so the lowest address ends up lowest: 44 AC 00 00 gives
// 0xAC44, or 44100. The unsigned cast stops bytes of 0x80 and above from extending their sign. The
// caller makes sure that the bytes exist.
std::uint32_t littleEndian(const std::string& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
    return v;
}

TEST(AssetSounds, EverySoundIsA16BitMonoWavBesideTheFolders) {
    for (const auto& name : inventory().sounds) {
        SCOPED_TRACE(name);
        // The inventory name's own extension is replaced by .wav, and the file is looked up
        // directly in the assets folder, not in sd or hd.
        const auto file = assetsDir() / (std::filesystem::path(name).stem().string() + ".wav");
        std::ifstream in(file, std::ios::binary);
        ASSERT_TRUE(in) << file;
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The fixed offsets below reach up to byte 43, so a shorter file has to stop here.
        ASSERT_GE(bytes.size(), 44u);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        EXPECT_EQ(littleEndian(bytes, 20, 2), 1u) << "PCM";
        EXPECT_EQ(littleEndian(bytes, 22, 2), 1u) << "mono";
        EXPECT_EQ(littleEndian(bytes, 24, 4), 44100u);
        EXPECT_EQ(littleEndian(bytes, 34, 2), 16u);
        // The data chunk must follow a 16-byte format chunk directly: 12 + 8 + 16 = 36. Any chunk
        // in between fails here.
        EXPECT_EQ(bytes.substr(36, 4), "data");
        const std::uint32_t data = littleEndian(bytes, 40, 4);
        EXPECT_GT(data, 0u);
        // Rules out both a cut-off file and anything after the samples. One second is 44100 x 2 =
        // 88200 bytes of data in a file of 88244.
        EXPECT_EQ(bytes.size(), 44u + data);
    }
}

} // namespace
} // namespace hogtest
