/*
 * Installs a scene maker that notes each kind asked for, then builds the chosen one and gives null
 * for the others.
 */
#include "OnlySceneFlow.h"

std::vector<SceneKind>& requestedScenes() {
  static std::vector<SceneKind> requested;
  return requested;
}

void useOnlyScene(OnlyScene only) {
  requestedScenes().clear();
  eng::Application::shared().setSceneMaker(
      SceneFlow::maker([only = std::move(only)](SceneKind kind) -> std::shared_ptr<eng::Scene> {
        requestedScenes().push_back(kind);
        return kind == only.kind ? only.create() : nullptr;
      }));
}
