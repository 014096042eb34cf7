/*
 * Checks one field of the address form at a time. check() first turns the UTF-8 bytes into code
 * points, so lengths and rules apply to characters and not bytes, then looks for blank, too long
 * and unwanted characters in that order and returns the first fault it meets. The limits come from
 * the table in fields(), while the special rules for postal code and phone hang on the field's
 * name, so renaming an entry there would lose them.
 */
#include "AddressRules.h"

#include <cstring>
#include <optional>
#include <vector>

namespace address_rules {
namespace {

// The code points of a well-formed UTF-8 text; nothing for anything else (overlong
// forms, surrogates, cut sequences).
std::optional<std::vector<char32_t>> decode(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            extra = 1;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            extra = 2;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            return std::nullopt;
        }
        // The last byte needed stands at i + extra: a three-byte lead at 0 in a text of 2 bytes
        // gives 2 >= 2 and is refused before reading past the end.
        if (i + static_cast<std::size_t>(extra) >= text.size() && extra > 0) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((c & 0xC0) != 0x80) return std::nullopt;
            // Each following byte adds six bits: E3 81 82 goes 0x3, 0xC1, 0x3042.
            cp = (cp << 6) | (c & 0x3F);
        }
        // Two-byte forms need no test here, since the overlong leads 0xC0 and 0xC1 were refused
        // above.
        const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return std::nullopt;
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

bool blank(char32_t c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == 0x3000; }
bool asciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool wideDigit(char32_t c) { return c >= 0xFF10 && c <= 0xFF19; }
bool digit(char32_t c) { return asciiDigit(c) || wideDigit(c); }
bool asciiLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool hyphen(char32_t c) { return c == '-' || c == 0xFF0D || c == 0x2010 || c == 0x2212 || c == 0x30FC; }

// Controls, and the marks that turn the order of a text around when shown.
bool hidden(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
           c == 0x2028 || c == 0x2029;
}

bool allowed(const Field& field, char32_t c) {
    const std::string_view name = field.name;
    if (name == "postal") return digit(c) || asciiLetter(c) || hyphen(c) || c == ' ';
    if (name == "phone") return digit(c) || hyphen(c) || c == ' ' || c == '+' || c == '(' || c == ')';
    // Asked before hidden(), which would refuse line breaks as controls even in a multi-line
    // field.
    if (c == '\n' || c == '\r') return field.multiLine;
    return !hidden(c);
}

bool needsDigitOrLetter(const Field& field) {
    return std::strcmp(field.name, "postal") == 0 || std::strcmp(field.name, "phone") == 0;
}

} // namespace

const std::array<Field, 4>& fields() {
    static const std::array<Field, 4> all = {{
        {"name", "お名前", "Name", 60, false},
        {"postal", "郵便番号", "Postal code", 16, false},
        {"address", "ご住所", "Address", 200, true},
        {"phone", "電話番号", "Phone", 24, false},
    }};
    return all;
}

Fault check(const Field& field, std::string_view value) {
    const auto points = decode(value);
    if (!points) return Fault::BadCharacter;
    // Stays true for an empty text, which is therefore Missing too.
    bool onlyBlank = true;
    for (const char32_t c : *points) onlyBlank = onlyBlank && blank(c);
    if (onlyBlank) return Fault::Missing;
    if (points->size() > field.maxChars) return Fault::TooLong;
    bool digitOrLetter = false;
    for (const char32_t c : *points) {
        if (!allowed(field, c)) return Fault::BadCharacter;
        digitOrLetter = digitOrLetter || digit(c) || asciiLetter(c);
    }
    // Refuses a postal code or phone number made of marks alone, such as "--".
    if (needsDigitOrLetter(field) && !digitOrLetter) return Fault::BadCharacter;
    return Fault::None;
}

} // namespace address_rules
