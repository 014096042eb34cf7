#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "shell/SceneFlow.h"

// A scene flow for tests of one scene: linked into the test executable, it comes before
// the game library, so the game's own flow (and every other scene) is never pulled in.
// Every scene the flow is asked for is noted; only the one scene is really built.
struct OnlyScene {
  SceneKind kind;
  const char* className;
  std::function<std::shared_ptr<eng::Scene>()> create;
};

// Defined by each test executable: the one scene it builds.
OnlyScene onlyScene();

std::vector<SceneKind>& requestedScenes();
