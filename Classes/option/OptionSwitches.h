#pragma once

// The sound and push switches of the settings popup: each flips its stored flag and
// flushes at once, so the next scene (and the next run) sees it.
class OptionSwitches {
 public:
  static constexpr const char* kPushTag = "PushNotification";

  // Stores the flipped "isSound"; returns the new value.
  static bool flipSound(bool soundOn);
  // Stores the flipped "isPush" and hands the push kit "ON" or "OFF"; returns the new value.
  static bool flipPush(bool pushOn);
};
