#pragma once

#include <functional>
#include <string>

namespace eng {
class Node;
}

// The farm's notice button (rocking, with a blinking "new" mark, until read)
// and its event button.
class NoticeButton {
 public:
  static constexpr int kTag = 8900;
  static constexpr int kNewMarkTag = 8901;
  static constexpr int kEventTag = 8902;
  static constexpr int kZOrder = 390;
  static constexpr float kLeftOfCentre = 65;
  static constexpr float kBelowTop = 55;

  static void show(eng::Node& scene, bool unread, std::function<void()> onPress);
  // Stops the rocking and removes the mark.
  static void markRead(eng::Node& scene);
  static void showEvent(eng::Node& scene, const std::string& picture, bool tall, std::function<void()> onPress);
  // The notice button, its mark and the event button go (the field view has none).
  static void removeAll(eng::Node& scene);
};
