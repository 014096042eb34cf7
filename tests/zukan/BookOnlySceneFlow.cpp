/*
 * Supplies the scene kind, name and factory for the picture book.
 */
#include "OnlySceneFlow.h"
#include "zukan/ZukanLayer.h"

OnlyScene onlyScene() { return {SceneKind::Zukan, "ZukanLayer", [] { return ZukanLayer::create(); }}; }
