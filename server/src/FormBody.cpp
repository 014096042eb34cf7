/*
 * Splits form text into named fields and reads them back as text or whole numbers. parse() cuts at
 * '&' and '=' before decoding, so an encoded "%26" or "%3D" inside a value does not split it. The
 * getters work on the decoded values.
 */
#include "FormBody.h"

#include <charconv>

namespace {

// -1 marks a character that is not a hex digit; decode() relies on it to leave a broken escape as
// it is.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string FormBody::decode(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < raw.size() && hexValue(raw[i + 1]) >= 0 && hexValue(raw[i + 2]) >= 0) {
            out += static_cast<char>(hexValue(raw[i + 1]) * 16 + hexValue(raw[i + 2]));
            i += 2;
        } else {
            // A lone '%' is kept as typed: the client may send values unencoded.
            out += c;
        }
    }
    return out;
}

FormBody FormBody::parse(std::string_view text) {
    FormBody body;
    while (!text.empty()) {
        const auto amp = text.find('&');
        const std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view{} : text.substr(amp + 1);
        // Empty pieces are skipped, so a leading '&' or "&&" adds no field.
        if (pair.empty()) continue;
        // Only the first '=' separates: "a=1=2" gives a the value "1=2". A name without '=' gets
        // an empty value.
        const auto eq = pair.find('=');
        const std::string name = decode(pair.substr(0, eq));
        const std::string value = eq == std::string_view::npos ? std::string{} : decode(pair.substr(eq + 1));
        // The first occurrence wins, so an appended duplicate cannot override a field.
        body.fields_.emplace(name, value);
    }
    return body;
}

bool FormBody::has(const std::string& name) const { return fields_.count(name) != 0; }

std::string FormBody::text(const std::string& name) const {
    const auto it = fields_.find(name);
    return it == fields_.end() ? std::string{} : it->second;
}

// A missing field, an empty value, an overflow and leftover characters, as in "12x", all give
// nothing.
std::optional<long long> FormBody::integer(const std::string& name) const {
    const auto it = fields_.find(name);
    if (it == fields_.end() || it->second.empty()) return std::nullopt;
    const std::string& v = it->second;
    long long out = 0;
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc{} || ptr != v.data() + v.size()) return std::nullopt;
    return out;
}
