#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// An XML property list as JSON: dict -> object, array -> array, string, integer, real,
// true / false. Nothing (and the reason) for malformed text.
std::optional<nlohmann::json> parsePlist(const std::string& xml, std::string& error);

// "{a,b}" -> {a, b}; "{{x,y},{w,h}}" -> {x, y, w, h}. Nothing when malformed.
std::optional<std::vector<float>> parsePlistNumbers(const std::string& text, size_t expected);

}  // namespace eng
