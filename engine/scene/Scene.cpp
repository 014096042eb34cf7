/*
 * Creates scenes that start at the Director's visible size, its design size.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() { setContentSize(Director::shared().getVisibleSize()); }

}  // namespace eng
