#pragma once
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

// Command-line words: "--name value" options and the plain words between them.
class Args {
public:
    Args(int argc, char** argv, int from);
    explicit Args(std::vector<std::string> words);

    std::optional<std::string> option(const std::string& name) const;
    std::string option(const std::string& name, const std::string& fallback) const;
    long long number(const std::string& name, long long fallback) const;
    bool flag(const std::string& name) const { return flags_.count(name) != 0; }
    const std::vector<std::string>& words() const { return words_; }
    std::string word(std::size_t i) const { return i < words_.size() ? words_[i] : std::string{}; }
    // Refuses (UsageError) an option not in `allowed` and any word past the first `maxWords`.
    void allowOnly(const std::set<std::string>& allowed, std::size_t maxWords) const;

private:
    void parse(const std::vector<std::string>& all);
    std::map<std::string, std::string> options_;
    std::map<std::string, bool> flags_;
    std::vector<std::string> words_;
};

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
