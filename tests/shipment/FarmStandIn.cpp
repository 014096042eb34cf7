// The scene flow for the shipment scene's own tests: the farm and the other scenes are
// built by other parts of the game, so a scene asked for here is an empty one that
// carries the name of the scene it stands in for, plus " stand-in".
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "shell/SceneFlow.h"

namespace {

class StandIn : public eng::Scene {
 public:
  explicit StandIn(SceneKind kind) : kind_(kind) {}
  std::string className() const override { return std::string(SceneFlow::className(kind_)) + " stand-in"; }

 private:
  SceneKind kind_;
};

}  // namespace

std::shared_ptr<eng::Scene> SceneFlow::make(SceneKind kind) { return std::make_shared<StandIn>(kind); }

bool SceneFlow::replaceWith(SceneKind kind) {
  eng::Director::shared().replaceScene(make(kind));
  return true;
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
  return "";
}
