#include "OnlySceneFlow.h"

#include "engine/scene/Director.h"

std::vector<SceneKind>& requestedScenes() {
  static std::vector<SceneKind> requested;
  return requested;
}

std::shared_ptr<eng::Scene> SceneFlow::make(SceneKind kind) {
  const OnlyScene only = onlyScene();
  return kind == only.kind ? only.create() : nullptr;
}

bool SceneFlow::replaceWith(SceneKind kind) {
  requestedScenes().push_back(kind);
  auto scene = make(kind);
  if (!scene) return false;
  eng::Director::shared().replaceScene(scene);
  return true;
}

SceneKind SceneFlow::huntForArea(int) { return SceneKind::Hunt; }

bool SceneFlow::openStoredHunt() { return replaceWith(SceneKind::Hunt); }

const char* SceneFlow::className(SceneKind kind) {
  const OnlyScene only = onlyScene();
  return kind == only.kind ? only.className : "other scene";
}
