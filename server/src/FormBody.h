#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

// The fields of a form body or query string ("&a=1&b=x+y"). Values are percent-decoded
// and '+' reads as a space, so a raw value and its encoded form read the same.
class FormBody {
public:
    static FormBody parse(std::string_view text);
    static std::string decode(std::string_view raw);

    bool has(const std::string& name) const;
    std::string text(const std::string& name) const;
    // Whole decimal integer, optional leading '-'; nothing else in the value.
    std::optional<long long> integer(const std::string& name) const;

private:
    std::unordered_map<std::string, std::string> fields_;
};
