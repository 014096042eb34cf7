/*
 * Turns the running scene into ordered JSON. dumpRunningScene() writes the scene-wide values, then
 * calls dumpNode() for each child of the scene, and dumpNode() calls itself for the nodes below.
 * Each node gets the common fields plus those that addKindFields() picks by its type. The stored
 * settings are dumped separately.
 */
#include "engine/stage/SceneDump.h"

#include <cmath>

#include "engine/base/FileUtils.h"
#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sprite/Sprite.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/TextBox.h"

namespace eng {
namespace {

// Writes the lower corner and the size, not two corners.
nlohmann::ordered_json box(const Rect& r) {
  return {{"x", r.minX()}, {"y", r.minY()}, {"width", r.size.width}, {"height", r.size.height}};
}

// The first matching type wins, and a class derived from one of these takes its base's branch. A
// new type that derives from an earlier one must be tested before it, or its own fields would not
// appear. Nodes of other types add nothing here.
void addKindFields(const Node& node, nlohmann::ordered_json& out) {
  if (const auto* sprite = dynamic_cast<const Sprite*>(&node)) {
    out["frame"] = sprite->getSpriteFrameName();
    // Only when they differ from the plain look, so a renderer's picture can be checked.
    if (sprite->isFlippedX()) out["flipped_x"] = true;
    if (sprite->getRotation() != 0) out["rotation"] = sprite->getRotation();
    // White is the untinted look, so a missing color field on a sprite means white; labels write
    // their color in every case.
    if (sprite->getColor() != colors::kWhite) {
      const Color3B& color = sprite->getColor();
      out["color"] = {color.r, color.g, color.b};
    }
  } else if (const auto* label = dynamic_cast<const Label*>(&node)) {
    out["text"] = label->getString();
    out["font_size"] = label->getFontSize();
    const Color3B& color = label->getColor();
    out["color"] = {color.r, color.g, color.b};
    // Where the letters are drawn, which may reach past the box (descenders).
    const Rect ink = label->getInkRect();
    // The ink rectangle is in the label's own coordinates and is moved to world space so that it
    // can be compared with the node's box. It is left out when it has no width.
    if (ink.size.width > 0) out["ink"] = box(label->getNodeToWorldTransform().applyToRect(ink));
  } else if (const auto* item = dynamic_cast<const MenuItemImage*>(&node)) {
    // There may be no current image; the field is then written as an empty string, so menu items
    // have it either way.
    const Sprite* current = item->getCurrentImage();
    out["frame"] = current ? current->getSpriteFrameName() : "";
    out["normal_image"] = item->getNormalImage();
    out["enabled"] = item->isEnabled();
  } else if (const auto* menu = dynamic_cast<const Menu*>(&node)) {
    out["enabled"] = menu->isEnabled();
  } else if (const auto* text = dynamic_cast<const TextBox*>(&node)) {
    out["text"] = text->getText();
    out["placeholder"] = text->getPlaceholder();
  } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(&node)) {
    out["active"] = particles->isActive();
    // Only the number of particles is written, not their positions.
    out["particles"] = particles->getParticles().size();
  }
}

}  // namespace

nlohmann::ordered_json dumpNode(const Node& node) {
  // ordered_json keeps fields in the order they are added, so the order of the statements below is
  // the order in the output.
  nlohmann::ordered_json out;
  out["tag"] = node.getTag();
  out["kind"] = node.kind();
  addKindFields(node, out);
  const Vec2 world = node.getWorldPosition();
  out["x"] = world.x;
  out["y"] = world.y;
  out["box"] = box(node.getWorldBoundingBox());
  out["visible"] = node.isEffectivelyVisible();
  out["opacity"] = node.getOpacity();
  out["z"] = node.getLocalZOrder();
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  // Recursion goes as deep as the node tree, and the children appear in the order getChildren()
  // holds them.
  for (const auto& child : node.getChildren()) children.push_back(dumpNode(*child));
  out["children"] = std::move(children);
  return out;
}

nlohmann::ordered_json dumpRunningScene() {
  const Director& director = Director::shared();
  nlohmann::ordered_json out;
  // Null when no scene is running; the dump then has an empty scene name and an empty node list,
  // but still all its fields.
  const Scene* scene = director.getRunningScene();
  out["scene"] = scene ? scene->className() : "";
  out["design_size"] = {{"width", director.getDesignResolutionSize().width},
                        {"height", director.getDesignResolutionSize().height}};
  out["content_scale"] = director.getContentScaleFactor();
  const auto& folders = FileUtils::shared().searchPaths();
  // Only the first search path is reported.
  out["asset_folder"] = folders.empty() ? "" : folders.front();
  // Rounded to millionths of a second so that tiny floating-point differences do not show:
  // 1.23456789 becomes 1.234568.
  out["time"] = std::round(director.getTotalTime() * 1e6) / 1e6;
  nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
  if (scene) {
    // The scene's own node is not dumped; its children form the top level.
    for (const auto& child : scene->getChildren()) nodes.push_back(dumpNode(*child));
  }
  out["nodes"] = std::move(nodes);
  return out;
}

// Writes the settings as text and parses that again. The replace handler puts U+FFFD in place of
// invalid bytes, where dump() by default would throw.
nlohmann::ordered_json dumpSettings() {
  // A stored text may hold bytes that are not UTF-8 (a server answer put them there).
  return nlohmann::ordered_json::parse(
      SettingsStore::shared().values().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

}  // namespace eng
