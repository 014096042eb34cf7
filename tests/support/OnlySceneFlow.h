#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/scene/Scene.h"
#include "shell/SceneFlow.h"

// A scene flow for tests of one scene: while it is in use, the one scene is really built
// and every other kind asked for builds nothing; every kind asked for is noted.
struct OnlyScene {
  SceneKind kind;
  std::function<std::shared_ptr<eng::Scene>()> create;
};

// Makes the application's scene flow build `only` alone from now on, and forgets the
// kinds noted so far.
void useOnlyScene(OnlyScene only);
// The kinds asked for since.
std::vector<SceneKind>& requestedScenes();
