#pragma once

#include <string>

#include <nlohmann/json.hpp>

// Settings prepared by a test: booleans, integers and texts by key.

// Into the settings store of this process, flushed.
void storeSettings(const nlohmann::json& values);
// As the settings file of a data directory, for the game binary to read.
void writeSettings(const std::string& dataDir, const nlohmann::json& values);
