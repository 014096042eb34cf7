// Property lists on the web stage: the packager turns each XML list into the same tree as
// JSON (stages/web/package_web.py), so no XML parser ships to the browser.
#include <nlohmann/json.hpp>

#include "engine/sprite/PlistReader.h"

namespace eng {

std::optional<nlohmann::json> parsePlist(const std::string& text, std::string& error) {
  nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  if (parsed.is_discarded()) {
    error = "not a converted property list (JSON expected)";
    return std::nullopt;
  }
  if (!parsed.is_object() && !parsed.is_array()) {
    error = "no <plist> element";
    return std::nullopt;
  }
  return parsed;
}

}  // namespace eng
