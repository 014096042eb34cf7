#pragma once

#include "engine/base/Geometry.h"
#include "farm/FarmItems.h"

namespace eng {
class Node;
}

// What the items in use put on the farm: the air conditioner
// and its fan, the grazing field's sign and the post box, and what a breakdown
// leaves behind. Every decoration carries a tag from 9100 to 9999.
class ItemDecorations {
 public:
  static constexpr int kFirstTag = 9100;
  static constexpr int kLastTag = 9999;
  static constexpr int kRobotTag = 9101;  // shown with the cleaners
  static constexpr int kAirConditionerTag = 9120;
  static constexpr int kFanTag = 9121;
  static constexpr int kFieldSignTag = 9122;
  static constexpr int kPostBoxTag = 9123;
  static constexpr int kAirConditionerSmokeTag = 9124;
  static constexpr int kRobotSmokeTag = 9125;
  static constexpr int kPenSignTag = 9126;

  static constexpr int kDecorationZ = 5;

  // Adds the decorations of the items; the cleaners and the vaccine icon are the farm's own.
  static void show(eng::Node& scene, const FarmItems& items, bool tall);
  // The fan stops for good and smoke rises over the machine.
  static void showBrokenAirConditioner(eng::Node& scene);
  // Smoke over the robot, which stays where it is until the farm is rebuilt.
  static void showBrokenRobot(eng::Node& scene);
  // Every decoration goes, except an error popup that shares the tag range.
  static void removeAll(eng::Node& scene);
  static bool onFieldSign(const eng::Node& scene, eng::Vec2 at);
  static bool onPenSign(const eng::Node& scene, eng::Vec2 at);
  // The field view's sign back to the pen.
  static void showPenSign(eng::Node& scene);

 private:
  static void add(eng::Node& scene, const char* picture, eng::Vec2 at, int tag, int z = kDecorationZ);
  static void addSmoke(eng::Node& scene, int overTag, float above, int tag);
  static bool on(const eng::Node& scene, int tag, eng::Vec2 at);
};
