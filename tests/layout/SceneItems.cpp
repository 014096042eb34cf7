#include "SceneItems.h"

namespace {

eng::Rect rectOf(const nlohmann::json& r) {
  return {r.value("x", 0.0f), r.value("y", 0.0f), r.value("width", 0.0f), r.value("height", 0.0f)};
}

// Opacity reaches children only through menus and their buttons, as the stages draw it.
bool passesOpacityOn(const std::string& kind) { return kind == "menu" || kind == "menu_item"; }

struct Flattener {
  std::vector<SceneItem>& out;

  void add(const nlohmann::json& node, const std::string& parentPath, std::vector<int> ancestors, int inherited) {
    const std::string kind = node.value("kind", "node");
    const std::string path = parentPath.empty() ? std::to_string(node.value("tag", -1))
                                                : parentPath + "/" + std::to_string(node.value("tag", -1));
    const int opacity = node.value("opacity", 255) * inherited / 255;
    const int forChildren = passesOpacityOn(kind) ? opacity : 255;
    SceneItem self;
    self.kind = kind;
    self.frame = node.value("frame", "");
    self.text = node.value("text", "");
    self.path = path;
    self.box = rectOf(node.value("box", nlohmann::json::object()));
    if (node.contains("ink")) self.ink = rectOf(node["ink"]);
    self.rotation = node.value("rotation", 0.0f);
    self.flipped = node.value("flipped_x", false);
    self.shown = node.value("visible", false) && opacity > 0;
    self.transparent = opacity == 0;
    self.ancestors = ancestors;
    self.parent = ancestors.empty() ? -1 : ancestors.back();
    // A button's own pictures (normal, pressed, disabled) are children the size of the
    // button; the button stands for them. Whatever else it holds is drawn over it.
    const bool isButton = kind == "menu_item";
    const auto ownPicture = [&](const nlohmann::json& child) {
      return isButton && child.value("kind", "") == "sprite" &&
             rectOf(child.value("box", nlohmann::json::object())) == self.box;
    };

    const auto& children = node.value("children", nlohmann::json::array());
    std::vector<int> below = ancestors;
    std::vector<const nlohmann::json*> under, over;
    for (const auto& child : children) {
      if (!ownPicture(child)) (child.value("z", 0) < 0 ? under : over).push_back(&child);
    }
    // Children under the node are drawn first but have it as an ancestor: flattened on
    // their own, then their ancestor indices are moved to where they land.
    std::vector<SceneItem> early;
    if (!under.empty()) {
      Flattener sub{early};
      for (const auto* child : under) sub.add(*child, path, {}, forChildren);
    }
    const int base = static_cast<int>(out.size());
    for (SceneItem& e : early) {
      for (int& a : e.ancestors) a += base;
      e.ancestors.insert(e.ancestors.begin(), ancestors.begin(), ancestors.end());
      e.ancestors.insert(e.ancestors.begin() + static_cast<long>(ancestors.size()),
                         base + static_cast<int>(early.size()));
      e.parent = e.ancestors.back();
      out.push_back(std::move(e));
    }
    const int me = static_cast<int>(out.size());
    out.push_back(std::move(self));
    below.push_back(me);
    for (const auto* child : over) add(*child, path, below, forChildren);
  }
};

}  // namespace

std::string SceneItem::name() const {
  if (kind == "label") return "label \"" + text + "\"";
  if (!frame.empty()) return kind + " " + frame;
  return kind;
}

SceneItems SceneItems::fromDump(const nlohmann::json& dump) {
  SceneItems s;
  s.scene = dump.value("scene", "");
  const auto& size = dump.value("design_size", nlohmann::json::object());
  s.screen = {size.value("width", 320.0f), size.value("height", 568.0f)};
  s.folder = dump.value("asset_folder", "");
  s.contentScale = dump.value("content_scale", 1.0f);
  Flattener f{s.items};
  for (const auto& node : dump.value("nodes", nlohmann::json::array())) f.add(node, "", {}, 255);
  return s;
}
