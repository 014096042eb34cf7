// The scenes around the one under test: each one asked for is an empty scene that
// carries the name of the scene it stands in for, plus " stand-in".
#include "StandInScenes.h"

#include <string>

#include "engine/scene/Scene.h"

namespace {

class StandIn : public eng::Scene {
 public:
  explicit StandIn(SceneKind kind) : kind_(kind) {}
  std::string className() const override { return std::string(SceneFlow::className(kind_)) + " stand-in"; }

 private:
  SceneKind kind_;
};

}  // namespace

std::shared_ptr<eng::Scene> standInScene(SceneKind kind) { return std::make_shared<StandIn>(kind); }
