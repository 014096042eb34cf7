#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Reading a scene dump (`dump NAME` on the stage, or eng::dumpRunningScene()): the root
// holds "nodes", every node below it "children".

// The first node carrying the tag under a dump or node, depth first; null when none.
nlohmann::json findTagged(const nlohmann::json& node, int tag);
// Every label text under a dump or node, depth first.
std::vector<std::string> labelTexts(const nlohmann::json& node);
// The picture a node shows: a sprite's frame, a button's normal picture.
std::string pictureOf(const nlohmann::json& node);

// The scene's direct children with this tag.
std::vector<nlohmann::json> childrenTagged(const nlohmann::json& dump, int tag);
// The first of them; null when none.
nlohmann::json childTagged(const nlohmann::json& dump, int tag);
// Every label text under the scene's child tagged `tag` (none when it is absent).
std::vector<std::string> labelsOfChild(const nlohmann::json& dump, int tag);

// The nodes of a dump (depth first) matching a test; a button counts once, not its pictures.
std::vector<nlohmann::json> nodesWhere(const nlohmann::json& dump,
                                       const std::function<bool(const nlohmann::json&)>& test);
// Sprites and buttons showing this picture.
std::vector<nlohmann::json> nodesShowing(const nlohmann::json& dump, const std::string& picture);
// The node is, or holds, a label with this text.
bool hasLabel(const nlohmann::json& node, const std::string& text);

bool containsText(const std::vector<std::string>& texts, const std::string& text);
