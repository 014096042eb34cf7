/*
 * Judges a request's body framing from its Transfer-Encoding value and the presence of a
 * Content-Length, returning the reason for a refusal.
 */
#include "HttpFraming.h"

#include <cctype>

namespace http_framing {
namespace {

std::string_view trimmed(std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // std::tolower is undefined for negative values, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string problem(std::optional<std::string_view> transferEncoding, bool hasContentLength) {
    if (!transferEncoding) return {};
    // The whole value must be the one word: " Chunked " passes, "gzip, chunked" does not.
    if (!equalsNoCase(trimmed(*transferEncoding), "chunked")) return "only Transfer-Encoding: chunked is accepted";
    if (hasContentLength) return "Transfer-Encoding and Content-Length together";
    return {};
}

} // namespace http_framing
