#pragma once
#include "Color.h"

namespace artgen {

enum class Pattern {
    None,
    Spots,
    Patches,
    Belt,
    Stripes,
    EyePatch,
    TwoTone,
    Socks,
    Polka,
    Stars,
    Heart,
    Curly,
    Mane,
    Mud
};
enum class Accessory {
    None,
    Ribbon,
    TopHat,
    Crown,
    StrawHat,
    Cap,
    Glasses,
    Sunglasses,
    Scarf,
    BowTie,
    Flower,
    Horns,
    Halo,
    Leaf,
    Headband,
    Mustache,
    Beret,
    ChefHat,
    EyePatch,
    Helmet,
    Necklace,
    SantaHat,
    WalkingStick,
    IcePack,
    Broom,
    Bandana
};

// How one picture number looks: everything the painter needs to tell it apart.
struct PigLook {
    Color body;
    Color belly; // lower body / shade
    Color snout;
    Color ear;  // inner ear
    Color mark; // pattern colour
    Pattern pattern = Pattern::None;
    Accessory accessory = Accessory::None;
    Accessory extra = Accessory::None; // a second accessory for the old, sick and cleaning pigs
    Color accent{0.9, 0.2, 0.3, 1};    // accessory colour
    bool floppyEars = false;
    bool piglet = false;
    double growth = 1.0;   // piglet stage size, 0.7 .. 1.0
    double fatness = 1.0;  // body width factor
    bool wrinkles = false; // the old pig
    bool sweat = false;    // the sick pig
    bool sparkle = false;  // shiny rare breeds
};

// The look of a picture number: breeds 1-78, young looks 700-719, 728, 900-904.
PigLook pigLookFor(int pictureNumber);

} // namespace artgen
