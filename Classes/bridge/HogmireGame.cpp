#include "bridge/HogmireGame.h"

namespace {

// The bridge's one link to the platform side, like the activity class a phone resolves.
std::shared_ptr<HogmireGame>& slot() {
  static std::shared_ptr<HogmireGame> platform;
  return platform;
}

}  // namespace

void HogmireGame::install(std::shared_ptr<HogmireGame> platform) { slot() = std::move(platform); }

HogmireGame* HogmireGame::installed() { return slot().get(); }
