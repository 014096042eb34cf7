// The one place that knows every scene class: what SceneFlow builds for each kind.
#include "center/CenterLayer.h"
#include "farm/GameLayer.h"
#include "hunt/PigHuntLayer.h"
#include "hunt/PigHuntLayer2.h"
#include "hunt/PigHuntLayer3.h"
#include "option/OptionLayer.h"
#include "shell/IntroLayer.h"
#include "shell/SceneFlow.h"
#include "shipment/PigByeLayer.h"
#include "zukan/ZukanLayer.h"

// Makes a new scene on each call. The result can be null, as IntroLayer::create() shows when its
// init() fails, so a caller has to check it.
std::shared_ptr<eng::Scene> SceneFlow::gameScene(SceneKind kind) {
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
  // The switch has no default, so a compiler that warns about unhandled enumerators can point at a
  // SceneKind added without a case.
  return nullptr;
}
