#pragma once

#include <memory>

#include "shell/SceneFlow.h"

// What a test lets the application's scene flow build: an empty stand-in for any kind,
// so leaving the scene under test opens no real one.
std::shared_ptr<eng::Scene> standInScene(SceneKind kind);
