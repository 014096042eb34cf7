/*
 * Tells the single-scene flow to start with the option layer.
 */
#include "OnlySceneFlow.h"
#include "option/OptionLayer.h"

OnlyScene onlyScene() { return {SceneKind::Option, "OptionLayer", [] { return OptionLayer::create(); }}; }
