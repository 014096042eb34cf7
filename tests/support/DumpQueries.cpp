/*
 * Searches the JSON tree of a dumped scene for nodes by tag, picture or text. Most searches step
 * down through below(), which hides the different key names of root and node and gives an empty
 * list for anything that is not an object. Thus the null from a failed search can go straight into
 * another query. Results are copies, independent of the dump they came from.
 */
#include "DumpQueries.h"

#include <algorithm>

namespace {

// Callers get a reference, so the empty array has to outlive the call.
const nlohmann::json& noNodes() {
  static const nlohmann::json empty = nlohmann::json::array();
  return empty;
}

// The root of a dump lists its nodes under "nodes", a node its own under "children".
const nlohmann::json& below(const nlohmann::json& node) {
  if (!node.is_object()) return noNodes();
  const auto nodes = node.find("nodes");
  if (nodes != node.end()) return *nodes;
  const auto children = node.find("children");
  return children != node.end() ? *children : noNodes();
}

}  // namespace

// Each child is checked before its descendants, and those before the next sibling. The starting
// node itself is not checked. A node without a tag reads as -1, so searching for -1 finds the
// first untagged one.
nlohmann::json findTagged(const nlohmann::json& node, int tag) {
  for (const auto& child : below(node)) {
    if (child.value("tag", -1) == tag) return child;
    if (auto found = findTagged(child, tag); !found.is_null()) return found;
  }
  return nullptr;
}

// Unlike nodesWhere(), this also goes into buttons, so a label inside a menu item is included.
std::vector<std::string> labelTexts(const nlohmann::json& node) {
  std::vector<std::string> out;
  if (!node.is_object()) return out;
  if (node.value("kind", "") == "label") out.push_back(node.value("text", ""));
  for (const auto& child : below(node)) {
    const auto more = labelTexts(child);
    out.insert(out.end(), more.begin(), more.end());
  }
  return out;
}

std::string pictureOf(const nlohmann::json& node) {
  if (!node.is_object()) return "";
  if (node.contains("normal_image")) return node["normal_image"];
  return node.value("frame", "");
}

// Looks only at the list under "nodes", so it works on a whole dump; for a single node, which has
// "children", it finds nothing.
std::vector<nlohmann::json> childrenTagged(const nlohmann::json& dump, int tag) {
  std::vector<nlohmann::json> found;
  if (!dump.is_object()) return found;
  for (const auto& node : dump.value("nodes", nlohmann::json::array()))
    if (node.value("tag", -1) == tag) found.push_back(node);
  return found;
}

nlohmann::json childTagged(const nlohmann::json& dump, int tag) {
  const auto found = childrenTagged(dump, tag);
  return found.empty() ? nlohmann::json() : found.front();
}

std::vector<std::string> labelsOfChild(const nlohmann::json& dump, int tag) {
  return labelTexts(childTagged(dump, tag));
}

std::vector<nlohmann::json> nodesWhere(const nlohmann::json& dump,
                                       const std::function<bool(const nlohmann::json&)>& test) {
  std::vector<nlohmann::json> out;
  // A std::function, because the lambda has to call itself.
  const std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& nodes) {
    for (const auto& node : nodes) {
      if (test(node)) out.push_back(node);
      // A button's pictures are its own children; the button stands for them.
      if (node.value("kind", "") != "menu_item") walk(node.value("children", nlohmann::json::array()));
    }
  };
  walk(below(dump));
  return out;
}

std::vector<nlohmann::json> nodesShowing(const nlohmann::json& dump, const std::string& picture) {
  return nodesWhere(dump, [&](const nlohmann::json& node) {
    return node.value("frame", "") == picture || node.value("normal_image", "") == picture;
  });
}

bool hasLabel(const nlohmann::json& node, const std::string& text) {
  const auto isIt = [&](const nlohmann::json& n) {
    return n.value("kind", "") == "label" && n.value("text", "") == text;
  };
  // nodesWhere() begins below the node it is given, so the node itself needs its own check.
  return isIt(node) || !nodesWhere(node, isIt).empty();
}

bool containsText(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}
