#pragma once

#include <nlohmann/json.hpp>

namespace eng {

class Node;
class Scene;

// The running scene as JSON: {"scene", "design_size", "content_scale", "asset_folder",
// "nodes": [...]}; each node {"tag", "kind", "frame"?, "text"?, "x", "y" (world position of
// the anchor), "box" {x, y, width, height} (world bounds), "visible" (itself and its
// ancestors), "opacity", "z", "children"}; buttons add "enabled", "normal_image".
nlohmann::ordered_json dumpRunningScene();
nlohmann::ordered_json dumpNode(const Node& node);
// Every stored setting.
nlohmann::ordered_json dumpSettings();

}  // namespace eng
