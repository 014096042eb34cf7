/*
 * Forwards device queries to the platform side, looked up on each call so that one installed later
 * is found. Without one, the query is logged and answered with empty text.
 */
#include "bridge/InterfaceJNI.h"

#include "bridge/HogmireGame.h"
#include "engine/base/Log.h"

std::string InterfaceJNI::getOSVersion() {
  HogmireGame* platform = HogmireGame::installed();
  if (!platform) {
    eng::log("InterfaceJNI: no platform side for getOSVersion");
    return {};
  }
  return platform->getOSVersion();
}

std::string InterfaceJNI::getUUID() {
  HogmireGame* platform = HogmireGame::installed();
  if (!platform) {
    eng::log("InterfaceJNI: no platform side for getUUID");
    return {};
  }
  return platform->getUUID();
}
