/*
 * Chooses between Japanese and English for a page. An explicit "ja" or "en" settles it at once;
 * any other value leads to a scan of the Accept-Language list, which keeps the best weight and
 * position of each language and compares them at the end.
 */
#include "PageLanguage.h"

#include <cctype>
#include <charconv>
#include <string>

namespace page_language {
namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// "q=0.8" as thousandths; 1000 when absent, 0 when malformed.
int quality(std::string_view params) {
    while (!params.empty()) {
        const auto semi = params.find(';');
        const std::string_view p = trim(params.substr(0, semi));
        params = semi == std::string_view::npos ? std::string_view{} : params.substr(semi + 1);
        if (p.size() < 2 || (p[0] != 'q' && p[0] != 'Q') || p[1] != '=') continue;
        const std::string_view v = p.substr(2);
        double q = 0;
        const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), q);
        // The number must fill the whole value and lie within 0 to 1, so "0.8x" and "2" both give
        // 0.
        if (ec != std::errc{} || end != v.data() + v.size() || q < 0 || q > 1) return 0;
        // Adding 0.5 rounds instead of cutting off.
        return static_cast<int>(q * 1000 + 0.5);
    }
    return 1000;
}

// Only the tag is lowered, so language must be passed in lower case. "ja-JP" matches "ja"; "jav"
// does not, as a '-' must follow.
bool primaryIs(std::string_view tag, std::string_view language) {
    if (tag.size() < language.size()) return false;
    for (std::size_t i = 0; i < language.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(tag[i])) != language[i]) return false;
    }
    return tag.size() == language.size() || tag[language.size()] == '-';
}

} // namespace

bool japanese(std::string_view queryL, std::string_view acceptLanguage) {
    if (queryL == "ja") return true;
    if (queryL == "en") return false;
    // Best quality of each language and where it stood: on equal quality the first listed wins.
    int bestJa = 0;
    int bestEn = 0;
    int jaAt = 0;
    int enAt = 0;
    for (int at = 0; !acceptLanguage.empty(); ++at) {
        const auto comma = acceptLanguage.find(',');
        const std::string_view item = acceptLanguage.substr(0, comma);
        acceptLanguage = comma == std::string_view::npos ? std::string_view{} : acceptLanguage.substr(comma + 1);
        const auto semi = item.find(';');
        const std::string_view tag = trim(item.substr(0, semi));
        const int q = semi == std::string_view::npos ? 1000 : quality(item.substr(semi + 1));
        // The strict comparison keeps the earlier position on a repeat and ignores weight 0.
        if (primaryIs(tag, "ja") && q > bestJa) {
            bestJa = q;
            jaAt = at;
        }
        if ((primaryIs(tag, "en") || tag == "*") && q > bestEn) {
            bestEn = q;
            enAt = at;
        }
    }
    // "ja,en" ties at 1000 and position 0 beats 1, so Japanese wins; with neither language named
    // both are 0 and English is the answer.
    return bestJa > bestEn || (bestJa > 0 && bestJa == bestEn && jaAt < enAt);
}

} // namespace page_language
