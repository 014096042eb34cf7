/*
 * Turns the comma-separated breed file into a map by breed number. `load` chooses the file and
 * `fromText` parses it; a load that yields no breed throws, so a caller never gets an empty set
 * from it.
 */
#include "MasterData.h"

#include "TextRules.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

// Nothing means the file could not be opened, which lets `load` go on to the next name.
std::optional<std::string> readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A line with too few fields gives empty strings instead of a read past the end.
std::string field(const std::vector<std::string>& fields, std::size_t i) {
    return i < fields.size() ? fields[i] : std::string{};
}

} // namespace

MasterData MasterData::fromText(const std::string& text) {
    MasterData data;
    const auto lines = text_rules::split(text, '\n');
    // Starts at 1: the first line is skipped unread, even if it begins with a number.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto fields = text_rules::split(lines[i], ',');
        const long long number = text_rules::leadingNumber(field(fields, 0));
        if (number == 0) continue; // header lines and blank lines insert nothing
        Breed b;
        b.number = static_cast<int>(number);
        b.name = field(fields, 1);
        b.feedHours = text_rules::leadingNumber(field(fields, 5));
        b.maxPrice = text_rules::leadingNumber(field(fields, 10));
        b.lifeSpanHours = text_rules::leadingNumber(field(fields, 13));
        data.breeds_.emplace(b.number, b); // a repeated breed number keeps the first line
    }
    return data;
}

MasterData MasterData::load(const std::string& dir) {
    const std::filesystem::path base(dir);
    for (const char* name : {"pig_kinds.csv", "pig_kinds_en.csv"}) {
        const auto text = readFile(base / name);
        if (!text) continue;
        MasterData data = fromText(*text);
        // The first file that opens decides: if it holds no breed, the load fails without trying
        // the other name.
        if (data.size() == 0) {
            throw std::runtime_error("breed file " + (base / name).string() + " holds no breed");
        }
        return data;
    }
    throw std::runtime_error("no breed file (pig_kinds.csv) in master data folder " + dir);
}

// The pointer leads into this object's map, so it must not be used after the object is gone; an
// unknown number gives null.
const Breed* MasterData::breed(int number) const {
    const auto it = breeds_.find(number);
    return it == breeds_.end() ? nullptr : &it->second;
}
