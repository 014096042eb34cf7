/*
 * Turns a picture number into the set of colours, markings and extras that the painter needs.
 * Plain breeds and piglets share five family coats, the other breeds get theirs by arithmetic over
 * fixed tables, and a handful of special numbers are written out by hand. No state is kept, so the
 * same number gives the same look on each run. Table order and length are part of the result:
 * inserting, removing or reordering entries changes how existing pigs look.
 */
#include "PigLook.h"

#include <array>
#include <stdexcept>
#include <string>

namespace artgen {
namespace {

struct Coat {
    Color body, belly, snout, ear, mark;
};

// The five colours are matched by position to the fields of Coat. Swapping two of them still
// compiles and simply paints the wrong part.
constexpr Coat coat(std::uint32_t body, std::uint32_t belly, std::uint32_t snout, std::uint32_t ear,
                    std::uint32_t mark) {
    return {Color::hex(body), Color::hex(belly), Color::hex(snout), Color::hex(ear), Color::hex(mark)};
}

// The five families every piglet belongs to; breeds 1-5 are their plain grown-up forms, in
// their data's order: pink, spotted (white with black patches), black, brown, woolly.
constexpr std::array<Coat, 5> kFamilyCoats = {
    coat(0xf7b3c2, 0xf29aae, 0xf48aa2, 0xe9788f, 0xd9637e), // pink
    coat(0xfbf4ee, 0xeadfd6, 0xf5c2cc, 0xf0a9b6, 0x2b252e), // white with black patches
    coat(0x3d3540, 0x2b252e, 0xf3c3cf, 0xe58fa5, 0x5a4f5e), // glossy black
    coat(0xa8683d, 0x8e5530, 0xd9a07c, 0xcd8a66, 0x6e3a1c), // brown
    coat(0xf3ead9, 0xe3d6bf, 0xf5c2cc, 0xf0a9b6, 0xc9b89c), // cream wool with curls
};
// Runs parallel to kFamilyCoats: entry n here is the marking for coat n there.
constexpr std::array<Pattern, 5> kFamilyPatterns = {Pattern::None, Pattern::Patches, Pattern::None, Pattern::None,
                                                    Pattern::Curly};

// Coats of the other breeds.
constexpr std::array<Coat, 12> kCoats = {
    coat(0xf7b3c2, 0xf29aae, 0xf48aa2, 0xe9788f, 0x8f4a5e), // pink
    coat(0x3d3540, 0x2b252e, 0xf3c3cf, 0xe58fa5, 0xf0e4d8), // black
    coat(0xc0703f, 0xa65c33, 0xe2a27c, 0xd98b66, 0x5d2f17), // red-brown
    coat(0xfbf4ee, 0xeadfd6, 0xf5c2cc, 0xf0a9b6, 0x9b8a7e), // white
    coat(0x9aa0a8, 0x80868f, 0xd8b4bd, 0xc99aa5, 0x4d525a), // slate grey
    coat(0xf2d16b, 0xe0b84a, 0xf1b07a, 0xe49a66, 0xb07a1e), // golden
    coat(0xe8d2b0, 0xd9bd95, 0xf0b7a4, 0xe09b88, 0x8a6a45), // cream
    coat(0x6b4a3a, 0x573a2c, 0xc9957e, 0xb57b66, 0xe8d2b0), // chocolate
    coat(0xa9c8ee, 0x8fb3e0, 0xf1c0d0, 0xe6a0b8, 0x3e6aa8), // sky blue
    coat(0xc8b0e8, 0xb297da, 0xf4c0d4, 0xe6a3bd, 0x6a4a9a), // lavender
    coat(0xa8e0c0, 0x8ccfa8, 0xf4c0c8, 0xe8a0b0, 0x2f8a5a), // mint
    coat(0xf5a25a, 0xe88a3e, 0xf6c09a, 0xea9a78, 0x9a4a12), // orange
};
// Must keep as many entries as kCoats, because the index arithmetic in breedLook takes both modulo
// 12.
constexpr std::array<Pattern, 12> kPatterns = {Pattern::Spots,   Pattern::Belt,  Pattern::Stripes, Pattern::EyePatch,
                                               Pattern::TwoTone, Pattern::Socks, Pattern::Polka,   Pattern::Stars,
                                               Pattern::Heart,   Pattern::Curly, Pattern::Mane,    Pattern::Patches};
// breedLook steps through this table by 7 modulo 19. The two numbers share no factor, so 19 breeds
// in a row get 19 different entries. Crown, Halo, IcePack and Bandana are left out here and appear
// on special pigs in unusualLook.
constexpr std::array<Accessory, 19> kAccessories = {
    Accessory::None,     Accessory::Ribbon,   Accessory::TopHat,   Accessory::StrawHat,   Accessory::Cap,
    Accessory::Glasses,  Accessory::Scarf,    Accessory::BowTie,   Accessory::Flower,     Accessory::Horns,
    Accessory::Leaf,     Accessory::Headband, Accessory::Mustache, Accessory::Beret,      Accessory::ChefHat,
    Accessory::EyePatch, Accessory::Helmet,   Accessory::Necklace, Accessory::Sunglasses,
};
constexpr std::array<std::uint32_t, 7> kAccents = {0xe8364f, 0x2f6fd6, 0xf2b705, 0x2fa35a,
                                                   0x8e44ad, 0xff7f2a, 0x333333};

// Sets colours and marking and leaves the rest at the defaults in PigLook: no accessory, upright
// ears, full size.
PigLook fromCoat(const Coat& c, Pattern pattern) {
    PigLook look;
    look.body = c.body;
    look.belly = c.belly;
    look.snout = c.snout;
    look.ear = c.ear;
    look.mark = c.mark;
    look.pattern = pattern;
    return look;
}

// The family counts from 0, while breed numbers count from 1. An index outside 0 to 4 throws from
// at(). Family 2, the black one, is the one with floppy ears.
PigLook familyLook(int family) {
    PigLook look = fromCoat(kFamilyCoats.at(family), kFamilyPatterns.at(family));
    look.floppyEars = family == 2;
    return look;
}

// Breeds whose name or description says how they look get that coat or marking; the
// others keep the drawn-by-number look above.
void followTheirData(int breed, PigLook& look) {
    // Replaces the five colours and leaves marking, accessory, ears and width as breedLook chose
    // them. It overwrites mark as well, so a case that wants its own mark colour has to set it
    // after calling wear.
    const auto wear = [&look](const Coat& c) {
        look.body = c.body;
        look.belly = c.belly;
        look.snout = c.snout;
        look.ear = c.ear;
        look.mark = c.mark;
    };
    const Color black = Color::hex(0x2b252e);
    switch (breed) {
        case 17: wear(kCoats[5]); break; // wool glowing gold
        case 21:
            wear(kCoats[3]);
            look.mark = black;
            look.pattern = Pattern::EyePatch;
            break; // panda
        case 22: look.pattern = Pattern::Stripes; break;
        case 23: look.pattern = Pattern::Heart; break;
        case 25:
            wear(kCoats[6]);
            look.pattern = Pattern::Curly;
            break; // corkscrew curls
        case 27: look.pattern = Pattern::Mud; break;
        case 31:
            look.pattern = Pattern::Stars;
            // Takes just the mark colour of the golden coat, so the stars turn gold while the body
            // keeps its computed colour.
            look.mark = kCoats[5].mark;
            break; // gold stars
        case 37:
        case 41:
        case 68: wear(kCoats[3]); break; // white
        case 40: wear(kCoats[7]); break; // chestnut brown
        case 46: wear(kCoats[0]); break; // blossom pink
        case 66: look.pattern = Pattern::Spots; break;
        case 70: wear(kCoats[10]); break; // greenish
        case 75:
            wear(kCoats[3]);
            look.mark = black;
            look.pattern = Pattern::Stripes;
            break; // zebra
        default: break;
    }
}

// Breeds 6-78: colour and accessory are chosen so that no two breeds share both.
PigLook breedLook(int breed) {
    // Counting from 0 gives i a range of 0 to 72. For example, breed 20 has i = 14: coat 2
    // (red-brown), pattern (1 + 10) % 12 = 11 (patches), accessory 98 % 19 = 3 (straw hat), accent
    // 44 % 7 = 2, upright ears and width 0.92 + 0.05 * 2 = 1.02.
    const int i = breed - 6;
    const int colour = i % 12;
    // Breeds with the same coat lie 12 apart, and i / 12 then differs between them (0 to 6), so
    // they get different patterns at this point.
    PigLook look = fromCoat(kCoats[colour], kPatterns[(i / 12 + 5 * colour) % 12]);
    // Two breeds with the same computed coat differ by a multiple of 12, and those with the same
    // accessory by a multiple of 19. Both together would need a distance of 228, far more than the
    // 72 available.
    look.accessory = kAccessories[(i * 7) % 19];
    look.accent = Color::hex(kAccents[(i * 3 + i / 7) % 7]);
    look.floppyEars = (i % 3) == 1;
    look.fatness = 0.92 + 0.05 * (i % 4);
    look.sparkle = breed >= 70;
    // Has to come last, since it overwrites computed values.
    followTheirData(breed, look);
    return look;
}

// Also serves as the end of the line for numbers that no range in pigLookFor accepts: anything
// without a case here throws, so a wrong number stops the caller instead of producing some default
// pig.
PigLook unusualLook(int number) {
    switch (number) {
        case 728: { // muddy piglet: the washing pond's mystery pig
            PigLook look = fromCoat(coat(0xc99a86, 0xb0836e, 0xb58a76, 0x9a6a56, 0x6b4526), Pattern::Mud);
            look.piglet = true;
            look.growth = 0.95;
            return look;
        }
        case 900: { // old pig
            PigLook look = fromCoat(coat(0xbdb5b2, 0xa59d9a, 0xcdb0b2, 0xb8979b, 0x8d8582), Pattern::None);
            look.wrinkles = true;
            look.floppyEars = true;
            look.accessory = Accessory::Glasses;
            // The stick goes in the second slot because the first one holds the glasses; the
            // painter draws both.
            look.extra = Accessory::WalkingStick;
            look.accent = Color::hex(0x6b4a2a);
            look.fatness = 0.9;
            return look;
        }
        case 901: { // sick pig
            PigLook look = fromCoat(coat(0xc4dcae, 0xadc995, 0xd7c9b0, 0xc2b49a, 0x8aa870), Pattern::None);
            look.sweat = true;
            look.floppyEars = true;
            look.accessory = Accessory::IcePack;
            look.accent = Color::hex(0x7fb4e6);
            return look;
        }
        case 902: { // cleaning pig
            PigLook look = familyLook(0);
            look.accessory = Accessory::Bandana;
            look.extra = Accessory::Broom;
            look.accent = Color::hex(0x2f7fd6);
            return look;
        }
        case 903: { // golden pig
            PigLook look = fromCoat(coat(0xf6cf3d, 0xe2b324, 0xf7b565, 0xeea04a, 0xfff3b0), Pattern::Stars);
            look.accessory = Accessory::Crown;
            look.accent = Color::hex(0xe8364f);
            look.sparkle = true;
            look.fatness = 1.08;
            return look;
        }
        case 904: { // the small golden pig
            PigLook look = fromCoat(coat(0xf3e6c0, 0xe6d49c, 0xf6c2a0, 0xeeaa88, 0xf2c230), Pattern::Heart);
            look.accessory = Accessory::Halo;
            look.accent = Color::hex(0xf2c230);
            look.sparkle = true;
            look.fatness = 0.9;
            return look;
        }
        default: throw std::invalid_argument("no pig picture number " + std::to_string(number));
    }
}

} // namespace

// Tries the ranges first and leaves the rest to unusualLook, so 0, negative numbers and gaps such
// as 79 or 720 end in its exception.
PigLook pigLookFor(int n) {
    if (n >= 1 && n <= 5) return familyLook(n - 1);
    if (n >= 6 && n <= 78) return breedLook(n);
    if (n >= 700 && n <= 719) {
        // Four growth stages per family. For example, 714 gives 14 / 4 = family 3 (brown) and 14 %
        // 4 = stage 2, so its growth is 0.72 + 0.18 = 0.90. The last stage reaches 0.99, just
        // under full piglet size.
        const int family = (n - 700) / 4;
        const int stage = (n - 700) % 4;
        PigLook look = familyLook(family);
        look.piglet = true;
        look.growth = 0.72 + 0.09 * stage;
        if (stage == 3) look.accessory = Accessory::Ribbon; // nearly grown: a little bow
        look.accent = Color::hex(kAccents[family]);
        return look;
    }
    return unusualLook(n);
}

} // namespace artgen
