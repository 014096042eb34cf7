#include "shell/SceneFlow.h"

#include "center/CenterLayer.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "farm/GameLayer.h"
#include "hunt/PigHuntLayer.h"
#include "hunt/PigHuntLayer2.h"
#include "hunt/PigHuntLayer3.h"
#include "option/OptionLayer.h"
#include "shell/IntroLayer.h"
#include "shipment/PigByeLayer.h"
#include "store/SettingsKeys.h"
#include "zukan/ZukanLayer.h"

std::shared_ptr<eng::Scene> SceneFlow::make(SceneKind kind) {
  switch (kind) {
    case SceneKind::Intro: return IntroLayer::create();
    case SceneKind::Farm: return GameLayer::create();
    case SceneKind::Shipment: return PigByeLayer::create();
    case SceneKind::Center: return CenterLayer::create();
    case SceneKind::Zukan: return ZukanLayer::create();
    case SceneKind::Option: return OptionLayer::create();
    case SceneKind::Hunt: return PigHuntLayer::create();
    case SceneKind::Hunt2: return PigHuntLayer2::create();
    case SceneKind::Hunt3: return PigHuntLayer3::create();
  }
  return nullptr;
}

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
