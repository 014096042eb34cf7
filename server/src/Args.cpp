/*
 * Sorts command-line words into options with a value, bare flags and plain words, which the
 * lookups then read without changing them. Both constructors go through parse, so the containers
 * are filled before a lookup can run. Parsing accepts unfamiliar option names; they are refused
 * only when allowOnly is called with the permitted set.
 */
#include "Args.h"

#include <charconv>

namespace {

// Options that stand alone, without a value.
bool isFlag(const std::string& name) { return name == "all" || name == "help"; }

} // namespace

Args::Args(int argc, char** argv, int from) {
    std::vector<std::string> all;
    for (int i = from; i < argc; ++i) all.emplace_back(argv[i]);
    parse(all);
}

Args::Args(std::vector<std::string> words) { parse(words); }

void Args::parse(const std::vector<std::string>& all) {
    for (std::size_t i = 0; i < all.size(); ++i) {
        const std::string& w = all[i];
        if (w.rfind("--", 0) != 0) {
            words_.push_back(w);
            continue;
        }
        std::string name = w.substr(2);
        const auto eq = name.find('=');
        // Splits at the first '=', so `--where=a=b` stores "a=b" under "where". A repeated option
        // keeps its last value.
        if (eq != std::string::npos) {
            options_[name.substr(0, eq)] = name.substr(eq + 1);
        } else if (isFlag(name)) {
            flags_[name] = true;
        } else {
            if (i + 1 >= all.size()) throw UsageError("option --" + name + " needs a value");
            // Takes the next word whatever it looks like, so `--n -5` stores "-5". The increment
            // keeps the loop from reading it again as a plain word.
            options_[name] = all[++i];
        }
    }
}

std::optional<std::string> Args::option(const std::string& name) const {
    const auto it = options_.find(name);
    if (it == options_.end()) return std::nullopt;
    return it->second;
}

std::string Args::option(const std::string& name, const std::string& fallback) const {
    return option(name).value_or(fallback);
}

long long Args::number(const std::string& name, long long fallback) const {
    const auto v = option(name);
    if (!v) return fallback;
    long long out = 0;
    const auto [p, ec] = std::from_chars(v->data(), v->data() + v->size(), out);
    // from_chars stops quietly at the first character that doesn't fit, so the end is compared
    // too: "12x" is refused, as are an empty value and one too large for long long.
    if (ec != std::errc{} || p != v->data() + v->size()) throw UsageError("option --" + name + " needs a whole number");
    return out;
}

void Args::allowOnly(const std::set<std::string>& allowed, std::size_t maxWords) const {
    for (const auto& [name, value] : options_) {
        if (!allowed.count(name)) throw UsageError("unknown option --" + name);
    }
    for (const auto& [name, set] : flags_) {
        if (!allowed.count(name)) throw UsageError("unknown option --" + name);
    }
    if (words_.size() > maxWords) throw UsageError("unexpected word \"" + words_[maxWords] + "\"");
}
