#include "shell/SceneFlow.h"

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"

namespace {

// Empty in the game; a test's own while it runs.
SceneFlow::Builder& builder() {
  static SceneFlow::Builder current;
  return current;
}

}  // namespace

std::shared_ptr<eng::Scene> SceneFlow::make(SceneKind kind) {
  const Builder& build = builder();
  return build ? build(kind) : gameScene(kind);
}

void SceneFlow::useBuilder(Builder build) { builder() = std::move(build); }

bool SceneFlow::replaceWith(SceneKind kind) {
  auto scene = make(kind);
  if (!scene) {
    eng::log("scene %s could not be built; staying", className(kind));
    return false;
  }
  eng::Director::shared().replaceScene(scene);
  return true;
}

SceneKind SceneFlow::huntForArea(int area) {
  if (area == 3) return SceneKind::Hunt2;
  if (area == 4) return SceneKind::Hunt3;
  return SceneKind::Hunt;
}

bool SceneFlow::openStoredHunt() {
  const SceneKind hunt = huntForArea(Settings::get(SettingsKeys::area_key));
  if (hunt == SceneKind::Hunt3) {
    Settings::set(SettingsKeys::isAboutView, true);
    eng::SettingsStore::shared().flush();
  }
  return replaceWith(hunt);
}

const char* SceneFlow::className(SceneKind kind) {
  switch (kind) {
    case SceneKind::Intro: return "IntroLayer";
    case SceneKind::Farm: return "GameLayer";
    case SceneKind::Shipment: return "PigByeLayer";
    case SceneKind::Center: return "CenterLayer";
    case SceneKind::Zukan: return "ZukanLayer";
    case SceneKind::Option: return "OptionLayer";
    case SceneKind::Hunt: return "PigHuntLayer";
    case SceneKind::Hunt2: return "PigHuntLayer2";
    case SceneKind::Hunt3: return "PigHuntLayer3";
  }
  return "?";
}
