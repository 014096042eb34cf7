// The application the game binary runs until the game's own shell replaces it.
#include "demo/DemoScene.h"
#include "engine/Engine.h"

namespace {

class DemoApp : public eng::AppDelegate {
 public:
  // The design size and the search path are set before the scene is created, because
  // DemoScene::init() reads the visible size and loads pictures. Without a scene nothing is run
  // and the result is false.
  bool applicationDidFinishLaunching() override {
    eng::Director& director = eng::Director::shared();
    director.setDesignResolutionSize(320, 480);
    director.setContentScaleFactor(1);
    director.setAnimationInterval(1.0 / 60);
    eng::FileUtils::shared().setSearchPaths({"sd"});
    auto scene = DemoScene::create();
    if (!scene) {
      eng::log("demo: the demo pictures are missing under %s", eng::FileUtils::shared().assetRoot().c_str());
      return false;
    }
    director.runWithScene(scene);
    return true;
  }
  void applicationDidEnterBackground() override { eng::Director::shared().stopAnimation(); }
  void applicationWillEnterForeground() override { eng::Director::shared().startAnimation(); }
};

}  // namespace

// The caller owns the result; the director is not touched until applicationDidFinishLaunching() is
// called.
std::unique_ptr<eng::AppDelegate> makeApplication() { return std::make_unique<DemoApp>(); }
