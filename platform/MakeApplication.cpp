#include <memory>

#include "engine/app/AppDelegate.h"
#include "engine/app/LaunchOptions.h"
#include "engine/base/FileUtils.h"
#include "platform/BuildSettings.h"
#include "platform/UrlOpener.h"
#include "platform/StagePlatform.h"
#include "shell/GameApp.h"

namespace {

// The game server named on the command line, else the one the game was built for.
void applyServerDefault(const platform::BuildSettings& settings) {
  eng::LaunchOptions options = eng::LaunchOptions::current();
  if (!options.serverUrl.empty()) return;
  options.serverUrl = settings.serverBaseUrl;
  eng::LaunchOptions::setCurrent(options);
}

}  // namespace

// What a phone's activity does at start: bring up the platform side, then the game.
std::unique_ptr<eng::AppDelegate> makeApplication() {
  const platform::BuildSettings settings = platform::BuildSettings::fromBuild();
  applyServerDefault(settings);
  const eng::LaunchOptions& options = eng::LaunchOptions::current();
  std::unique_ptr<platform::UrlOpener> opener;
  if (!options.headless) opener = platform::makeDeviceUrlOpener();
  platform::StagePlatform::start(
      {options.osVersion, eng::FileUtils::shared().getWritablePath(), settings.socialPageUrl}, std::move(opener));
  return std::make_unique<GameApp>(
      PushSettings{settings.pushApplicationId, settings.pushCredential, settings.pushSenderId});
}
