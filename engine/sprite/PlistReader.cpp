/*
 * Parses the XML with pugixml, then walks the first element inside <plist> recursively, building a
 * JSON value for each element. The step that fails writes the reason into the error text and
 * returns nothing; its callers pass that up unchanged, so one bad element rejects the whole
 * document.
 */
#include "engine/sprite/PlistReader.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include <pugixml.hpp>

namespace eng {
namespace {

// Declared ahead because dictionaries and values nest: convertDict() calls convert(), which calls
// convertDict() again.
std::optional<nlohmann::json> convert(const pugi::xml_node& node, std::string& error);

std::optional<nlohmann::json> convertDict(const pugi::xml_node& node, std::string& error) {
  nlohmann::json object = nlohmann::json::object();
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
    if (child.type() != pugi::node_element) continue;
    if (std::strcmp(child.name(), "key") != 0) {
      error = std::string("expected <key>, found <") + child.name() + ">";
      return std::nullopt;
    }
    // A key and its value are siblings in the XML, so the value is the next element after the key,
    // with other node types passed over.
    pugi::xml_node value = child.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    if (!value) {
      error = std::string("key '") + child.text().get() + "' has no value";
      return std::nullopt;
    }
    auto converted = convert(value, error);
    if (!converted) return std::nullopt;
    // A repeated key overwrites the earlier value.
    object[child.text().get()] = std::move(*converted);
    // Moves on to the value so that the loop's next_sibling() lands on the following key;
    // otherwise the value would be checked as a key and rejected.
    child = value;
  }
  return object;
}

std::optional<nlohmann::json> convertNumber(const pugi::xml_node& node, bool integer, std::string& error) {
  const char* text = node.text().get();
  char* end = nullptr;
  const double value = std::strtod(text, &end);
  // The whole text must be one finite number: "12px" stops at the p and fails, and empty text
  // fails because strtod() consumes nothing.
  if (end == text || *end != '\0' || !std::isfinite(value)) {
    error = std::string("bad number '") + text + "'";
    return std::nullopt;
  }
  // The cast cuts off a fraction, so an <integer> holding 3.7 becomes 3.
  if (integer) return nlohmann::json(static_cast<long long>(value));
  return nlohmann::json(value);
}

std::optional<nlohmann::json> convert(const pugi::xml_node& node, std::string& error) {
  const std::string name = node.name();
  if (name == "dict") return convertDict(node, error);
  if (name == "array") {
    nlohmann::json array = nlohmann::json::array();
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      auto converted = convert(child, error);
      if (!converted) return std::nullopt;
      array.push_back(std::move(*converted));
    }
    return array;
  }
  if (name == "string") return nlohmann::json(node.text().get());
  if (name == "integer") return convertNumber(node, true, error);
  if (name == "real") return convertNumber(node, false, error);
  if (name == "true") return nlohmann::json(true);
  if (name == "false") return nlohmann::json(false);
  error = "unknown element <" + name + ">";
  return std::nullopt;
}

}  // namespace

std::optional<nlohmann::json> parsePlist(const std::string& xml, std::string& error) {
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
  if (!parsed) {
    error = parsed.description();
    return std::nullopt;
  }
  // With pugixml a missing child is a null node whose own children are null too, so the search
  // below needs no check before it and both cases are tested together afterwards.
  const pugi::xml_node root = doc.child("plist");
  pugi::xml_node top = root.first_child();
  while (top && top.type() != pugi::node_element) top = top.next_sibling();
  if (!root || !top) {
    error = "no <plist> element";
    return std::nullopt;
  }
  return convert(top, error);
}

}  // namespace eng
