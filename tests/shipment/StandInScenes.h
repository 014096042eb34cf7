#pragma once

#include <memory>

#include "shell/SceneFlow.h"

// What the shipment's tests let the application's scene flow build: an empty
// stand-in for any kind, so leaving the shipment opens no real farm.
std::shared_ptr<eng::Scene> standInScene(SceneKind kind);
