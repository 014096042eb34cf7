#pragma once
#include "SheetPacker.h"

#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace artgen {

struct SheetFrame {
    std::string name;
    PackedRect rect;
};

// The sprite sheet property list the engine reads (format 2, untrimmed, unrotated).
std::string sheetPlist(const std::vector<SheetFrame>& frames, const std::string& textureFile, int width, int height);

// A flat property-list dictionary (particle files).
using PlistValue = std::variant<int, double, std::string>;
std::string flatPlist(const std::vector<std::pair<std::string, PlistValue>>& entries);

} // namespace artgen
