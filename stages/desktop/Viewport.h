#pragma once

#include "engine/render/Viewport.h"

namespace desktop {

// The stages place the design area alike; the engine's placement serves all of them.
using Viewport = eng::Viewport;

}  // namespace desktop
