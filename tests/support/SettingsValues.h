#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Settings prepared by a test: booleans, integers and texts by key. Settings naming an
// owner ("ownerNo") make the device that owner's: its key file is stored too, unless one
// is there already (a registered device without one is a lost key, tested on its own).

// Into the settings store of this process, flushed.
void storeSettings(const nlohmann::json& values);
// As the settings file of a data directory, for the game binary to read.
void writeSettings(const std::string& dataDir, const nlohmann::json& values);
// The key file of a registered owner, unless the directory holds one.
void storeOwnerKey(const std::string& dataDir, const nlohmann::json& values);
