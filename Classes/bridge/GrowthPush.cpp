/*
 * Keeps the push registration and tags in one process-wide object and reports the calls it accepts
 * to both logs. initialize has to come before registerDevice, which otherwise drops the sender id,
 * while tags are taken at any time.
 */
#include "bridge/GrowthPush.h"

#include "engine/base/EventLog.h"
#include "engine/base/Log.h"

GrowthPush& GrowthPush::shared() {
  static GrowthPush kit;
  return kit;
}

// A second call overwrites these settings but leaves the sender id and the tags in place.
void GrowthPush::initialize(int applicationId, const std::string& credential, int environment, bool debug) {
  applicationId_ = applicationId;
  credential_ = credential;
  environment_ = environment;
  debug_ = debug;
  initialized_ = true;
  eng::log("GrowthPush initialize: application %d, environment %d, debug %d", applicationId, environment,
           debug ? 1 : 0);
  eng::EventLog::shared().record(
      "push", {{"call", "initialize"}, {"application", applicationId}, {"environment", environment}, {"debug", debug}});
}

void GrowthPush::registerDevice(const std::string& senderId) {
  if (!initialized_) {
    eng::log("GrowthPush register ignored: not initialized");
    return;
  }
  senderId_ = senderId;
  eng::log("GrowthPush register: sender %s", senderId.c_str());
  eng::EventLog::shared().record("push", {{"call", "register"}, {"sender", senderId}});
}

void GrowthPush::setTag(const std::string& name, const std::string& value) {
  tags_[name] = value;
  eng::log("GrowthPush tag: %s = %s", name.c_str(), value.c_str());
  eng::EventLog::shared().record("push", {{"call", "tag"}, {"name", name}, {"value", value}});
}

std::string GrowthPush::tag(const std::string& name) const {
  // Uses find because operator[] would insert an empty tag for an unknown name and cannot be
  // called in a const method.
  const auto found = tags_.find(name);
  return found == tags_.end() ? std::string() : found->second;
}
