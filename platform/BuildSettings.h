#pragma once

#include <string>

namespace platform {

// Values fixed when the game is built (CMake cache variables), not written in the code.
struct BuildSettings {
  std::string serverBaseUrl;  // default game server; --server overrides it
  int pushApplicationId = 0;
  std::string pushCredential;
  std::string pushSenderId;
  std::string socialPageUrl;  // the game's page on the social network

  static BuildSettings fromBuild();
};

}  // namespace platform
