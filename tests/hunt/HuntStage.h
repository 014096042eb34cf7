#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "SceneFixture.h"
#include "engine/base/Geometry.h"

namespace eng {
class Node;
}

// A hunt opened on the headless stage in this process, for a player with the English
// master tables and the given settings; the scene's nodes can be looked at between
// script commands.
class HuntStage {
 public:
  // language "en" or "ja".
  HuntStage(SceneKind hunt, const nlohmann::json& settings, const std::string& language = "en");

  // "" on success, else the failing line.
  std::string run(const std::string& commands) { return fixture_.script(commands); }
  std::string scene() const { return fixture_.runningScene(); }
  // A child of the running scene, or nullptr.
  eng::Node* node(int tag) const;
  std::vector<nlohmann::json> events(const std::string& type) { return fixture_.takeEvents(type); }
  // Waits frame by frame until the scope's centre is on a piglet, clear of every
  // obstacle in `obstacleTags`, and fires; the piglet hit (the lowest-numbered one
  // under the scope), 0 when the scope never crossed one.
  int shootOnAPiglet(const std::vector<int>& obstacleTags = {60});
  // Fires when the scope is on no piglet; false when that never happened.
  bool shootOnNothing();
  // "tap X Y" style commands at a point.
  static std::string at(const char* command, const eng::Vec2& point);

 private:
  int pigletUnderScope() const;
  bool scopeBlocked(const std::vector<int>& obstacleTags) const;

  SceneFixture fixture_;
};

// Every label text under a node, depth first.
std::vector<std::string> labelTexts(const eng::Node& node);
