#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "DumpQueries.h"

// Reading a dump of the picture book: the breeds whose icons the current page shows, ascending.
std::vector<int> iconsShown(const nlohmann::json& dump);
