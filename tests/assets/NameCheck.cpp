/*
 * Decides whether a requested asset name is covered by a set of provided names. checkName() tries
 * three readings in order: a suffix, a plain name, then a format, which compile() turns into a
 * regex plus the literal pieces around its placeholders. The regex collects the values each
 * placeholder takes in the provided names, and combine() glues them back between the pieces to
 * build the names that must exist.
 */
#include "NameCheck.h"

#include <cctype>
#include <regex>

namespace hogtest {
namespace {

struct Pattern {
    std::regex regex;
    bool hasText = false;            // holds a %s
    std::vector<std::string> pieces; // literal text between placeholders, one more than groups
};

std::string escapeRegex(char c) {
    static const std::string metachars = R"(\^$.|?*+()[]{})";
    return metachars.find(c) != std::string::npos ? std::string("\\") + c : std::string(1, c);
}

Pattern compile(const std::string& format) {
    Pattern p;
    std::string re;
    std::string piece;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            re += escapeRegex(format[i]);
            piece += format[i];
            continue;
        }
        std::size_t j = i + 1;
        if (format[j] == '%') {
            re += '%';
            piece += '%';
            i = j;
            continue;
        }
        std::string width;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) width += format[j++];
        if (j >= format.size()) break;
        if (format[j] == 'd') {
            // For %03d the width read is "03"; dropping its zero flag gives {3,}, so both 001 and
            // 1000 match. A bare %d refuses 01 but accepts 0.
            re += width.empty() || width[0] != '0' ? "(0|[1-9][0-9]*)" : "([0-9]{" + width.substr(1) + ",})";
        } else if (format[j] == 's') {
            re += "(.*)";
            p.hasText = true;
        } else {
            // i still stands on the percent sign, so the next rounds read the characters after it
            // as ordinary text.
            re += escapeRegex('%'); // not a placeholder we expand; keep it literal
            piece += '%';
            continue;
        }
        p.pieces.push_back(piece);
        piece.clear();
        i = j;
    }
    // The text after the last placeholder goes in even when empty: combine() ends each name with
    // it, and checkName() takes the number of groups as one less than the pieces.
    p.pieces.push_back(piece);
    p.regex = std::regex(re);
    return p;
}

// Every combination of the groups' value sets, glued between the literal pieces.
void combine(const Pattern& p, const std::vector<std::set<std::string>>& values, std::size_t group,
             const std::string& prefix, std::vector<std::string>& out) {
    if (group == values.size()) {
        out.push_back(prefix + p.pieces.back());
        return;
    }
    for (const auto& v : values[group]) combine(p, values, group + 1, prefix + p.pieces[group] + v, out);
}

bool isSuffix(const std::string& name) { return !name.empty() && (name[0] == '_' || name[0] == '.'); }

} // namespace

bool isFormat(const std::string& name) {
    static const std::regex placeholder("%(0?[0-9]*d|s)");
    return std::regex_search(name, placeholder);
}

std::vector<std::string> checkName(const std::string& name, const std::set<std::string>& provided) {
    if (isSuffix(name)) {
        // Only longer names count: a provided name equal to the suffix has no stem before it.
        for (const auto& n : provided)
            if (n.size() > name.size() && n.compare(n.size() - name.size(), name.size(), name) == 0) return {};
        return {"no name ends with \"" + name + "\""};
    }
    if (!isFormat(name)) {
        if (provided.count(name)) return {};
        return {"\"" + name + "\" is missing"};
    }
    const Pattern p = compile(name);
    // One set per placeholder: pig001_2 and pig002_1 give {001, 002} and {1, 2}, four names to
    // look up.
    std::vector<std::set<std::string>> values(p.pieces.size() - 1);
    bool matched = false;
    for (const auto& n : provided) {
        std::smatch m;
        if (!std::regex_match(n, m, p.regex)) continue;
        matched = true;
        for (std::size_t g = 0; g < values.size(); ++g) values[g].insert(m[g + 1].str());
    }
    if (!matched) return {"no name matches the format \"" + name + "\""};
    if (p.hasText) return {};
    std::vector<std::string> expanded;
    combine(p, values, 0, "", expanded);
    std::vector<std::string> problems;
    for (const auto& e : expanded)
        if (!provided.count(e)) problems.push_back("\"" + e + "\" of the family \"" + name + "\" is missing");
    return problems;
}

} // namespace hogtest
