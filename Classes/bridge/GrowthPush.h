#pragma once

#include <map>
#include <string>

// Our stand-in for the push-notification kit: it keeps what the game hands it (the
// registration and the tags) and reports each call to the log and the event log.
// The credential is kept for the kit's own use and never written anywhere.
class GrowthPush {
 public:
  static GrowthPush& shared();

  void initialize(int applicationId, const std::string& credential, int environment, bool debug);
  // Registers this device with the sender id; ignored before initialize.
  void registerDevice(const std::string& senderId);
  // "PushNotification" with "ON" / "OFF" from the options scene.
  void setTag(const std::string& name, const std::string& value);

  bool isInitialized() const { return initialized_; }
  bool isRegistered() const { return !senderId_.empty(); }
  int applicationId() const { return applicationId_; }
  int environment() const { return environment_; }
  const std::string& senderId() const { return senderId_; }
  // "" when the tag was never set.
  std::string tag(const std::string& name) const;

 private:
  bool initialized_ = false;
  int applicationId_ = 0;
  int environment_ = 0;
  bool debug_ = false;
  std::string credential_;
  std::string senderId_;
  std::map<std::string, std::string> tags_;
};
