#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Geometry.h"

// A scene dump flattened into what is drawn, in drawing order (a node's children under
// z 0 first, then the node, then the rest), with what the layout rules need of each.
struct SceneItem {
  std::string kind;   // "sprite", "menu_item" (a picture), "label", ...
  std::string frame;  // the picture shown
  std::string text;
  std::string path;  // tags from the scene down, for messages: "8400/3/12"
  eng::Rect box;     // world bounds
  eng::Rect ink;     // labels: world bounds of the letters; empty otherwise
  float rotation = 0;
  bool flipped = false;
  bool shown = false;        // visible and not fully transparent
  bool transparent = false;  // fully transparent, whatever its visibility
  int parent = -1;           // index of the nearest ancestor that is an item, -1 for none
  std::vector<int> ancestors;

  bool isPicture() const { return (kind == "sprite" || kind == "menu_item") && !frame.empty(); }
  bool isLabel() const { return kind == "label" && !text.empty() && ink.size.width > 0; }
  // A short name for messages: a label's text, a picture's frame.
  std::string name() const;
};

struct SceneItems {
  std::string scene;
  eng::Size screen;
  std::string folder;
  float contentScale = 1;
  std::vector<SceneItem> items;

  static SceneItems fromDump(const nlohmann::json& dump);
};
