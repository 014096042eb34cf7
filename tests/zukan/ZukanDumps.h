#pragma once

#include <vector>

#include <nlohmann/json.hpp>

// Reading a dump of the picture book. findTagged and labelTexts come from the stage
// helpers each test program links.
// The first node carrying the tag, depth first; null when none.
nlohmann::json findTagged(const nlohmann::json& node, int tag);
// Every label text under a node.
std::vector<std::string> labelTexts(const nlohmann::json& node);
// The breeds whose icons the current page shows, ascending.
std::vector<int> iconsShown(const nlohmann::json& dump);
