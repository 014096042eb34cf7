/*
 * Small text functions without shared state: cutting fields, counting characters, reading numbers
 * and checking owner names. Odd input gives a lenient result in the first three;
 * `ownerNameProblem` builds on the character count and reports the first rule a name breaks.
 */
#include "TextRules.h"

#include "textrules/NameRule.h"

namespace text_rules {

std::vector<std::string> split(std::string_view text, char delimiter) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // Empty fields inside are kept: "a,,b," gives "a", "" and "b".
    while (start < text.size()) {
        const auto pos = text.find(delimiter, start);
        if (pos == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            break;
        }
        out.emplace_back(text.substr(start, pos - start));
        start = pos + 1;
    }
    return out;
}

std::size_t strlenUtf8(std::string_view text) {
    std::size_t i = 0;
    if (text.size() > 2 && static_cast<unsigned char>(text[0]) == 0xEF && static_cast<unsigned char>(text[1]) == 0xBB &&
        static_cast<unsigned char>(text[2]) == 0xBF) {
        i = 3;
    }
    std::size_t count = 0;
    while (i < text.size()) {
        ++count;
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int ones = 0;
        // The leading one bits give the length of the sequence: 0xE3 is 11100011, so three bytes.
        // The mask caps the count at six. A stray continuation byte has a single one bit and
        // counts as one character of one byte.
        for (unsigned char b = lead & 0xFC; b & 0x80; b = static_cast<unsigned char>(b << 1)) ++ones;
        i += ones >= 2 ? static_cast<std::size_t>(ones) : 1;
    }
    return count;
}

long long leadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Stopping here keeps the next multiplication far from overflow; the digits left over are
        // ignored, so 12345678901234567 reads as 1234567890123.
        if (value > 1'000'000'000'000LL) break; // far beyond any master-data figure
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string ownerNameProblem(std::string_view name, NameCheck check) {
    if (name.empty()) return "the name is empty";
    const auto form = check == NameCheck::NameChange ? NameRule::Form::NameChange : NameRule::Form::Registration;
    if (NameRule::refuses(name, form)) return "the name holds a refused character or is not valid UTF-8";
    // Characters, not bytes: twenty three-byte characters take 60 bytes and still pass.
    if (strlenUtf8(name) > 20) return "the name is longer than 20 characters";
    return {};
}

} // namespace text_rules
