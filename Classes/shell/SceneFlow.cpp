/*
 * Turns scene kinds into running scenes by way of their class names. A kind's name goes to the
 * application's scene maker; one made here maps the name back to the kind and calls its builder.
 * Switching scenes and opening the stored hunt both build on that path, so a failed build ends in
 * a false result.
 */
#include "shell/SceneFlow.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "store/SettingsKeys.h"

namespace {

// kindOf searches this table, so a kind left out of it could not be found by name and maker's
// function would give nullptr for it.
constexpr SceneKind kKinds[] = {SceneKind::Intro,  SceneKind::Farm,  SceneKind::Shipment,
                                SceneKind::Center, SceneKind::Zukan, SceneKind::Option,
                                SceneKind::Hunt,   SceneKind::Hunt2, SceneKind::Hunt3};

}  // namespace

std::shared_ptr<eng::Scene> SceneFlow::make(SceneKind kind) {
  return eng::Application::shared().makeScene(className(kind));
}

eng::Application::SceneMaker SceneFlow::maker(Builder builder) {
  return [builder = std::move(builder)](const std::string& name) -> std::shared_ptr<eng::Scene> {
    const std::optional<SceneKind> kind = kindOf(name);
    // An unknown name or an empty builder gives nullptr; calling an empty std::function would
    // throw.
    return kind && builder ? builder(*kind) : nullptr;
  };
}

bool SceneFlow::replaceWith(SceneKind kind) {
  // Built before the director is told anything, so a failure leaves the running scene untouched.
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
  // Stored and flushed before the scene is built, so the flag is already set while the hunt is
  // created; it stays set even if the build fails.
  if (hunt == SceneKind::Hunt3) {
    Settings::set(SettingsKeys::isAboutView, true);
    eng::SettingsStore::shared().flush();
  }
  return replaceWith(hunt);
}

std::optional<SceneKind> SceneFlow::kindOf(const std::string& name) {
  for (const SceneKind kind : kKinds) {
    if (name == className(kind)) return kind;
  }
  return std::nullopt;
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
  // Reached just for a value outside the enum. The switch has no default, so a compiler can warn
  // about a kind without a name.
  return "?";
}
