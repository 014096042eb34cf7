#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Scene.h"
#include "stages/headless/HeadlessStage.h"

// Driving the scene that runs in this process on a headless stage.

// Runs script commands; "" on success, else the failing line.
std::string runScript(HeadlessStage& stage, const std::string& commands);
// Makes `scene` the running one: replaces the running scene, or starts with it.
void showScene(std::shared_ptr<eng::Scene> scene);
// The running scene as the stage's `dump` command writes it.
nlohmann::json dumpScene();
