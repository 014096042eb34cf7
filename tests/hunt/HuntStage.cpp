/*
 * Drives a hunt through script commands and looks at the running scene's nodes between them. The
 * shooting helpers step a frame at a time, compare the scope's position with bounding boxes and
 * fire as soon as their condition holds.
 */
#include "HuntStage.h"

#include <cstdio>

#include "engine/label/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "hunt/PigHuntLayer.h"
#include "store/Util.h"

HuntStage::HuntStage(SceneKind hunt, const nlohmann::json& settings, const std::string& language)
    : fixture_(language, settings) {
  // Has to come before open, so that the scene finds master tables in the chosen language.
  Util::rebuildMasterData(language == "ja" ? Util::kLanguageJapanese : 0);
  fixture_.open(hunt);
}

eng::Node* HuntStage::node(int tag) const {
  eng::Scene* scene = eng::Director::shared().getRunningScene();
  return scene ? scene->getChildByTag(tag).get() : nullptr;
}

std::string HuntStage::at(const char* command, const eng::Vec2& point) {
  char line[64];
  std::snprintf(line, sizeof line, "%s %.1f %.1f\n", command, point.x, point.y);
  return line;
}

// A label's own text comes before those of its children, so front() is the topmost one.
std::vector<std::string> labelTexts(const eng::Node& node) {
  std::vector<std::string> texts;
  if (const auto* label = dynamic_cast<const eng::Label*>(&node)) texts.push_back(label->getString());
  for (const auto& child : node.getChildren())
    for (auto& text : labelTexts(*child)) texts.push_back(std::move(text));
  return texts;
}

namespace {
constexpr int kScopeTag = PigHuntLayer::kScopeTag;
// 540 steps of 0.0167 seconds limit the search to about nine seconds.
constexpr int kFrames = 540;
}  // namespace

// Needs a running hunt, since the scope is used without a null check. Missing piglets are skipped.
int HuntStage::pigletUnderScope() const {
  const eng::Vec2 aim = node(kScopeTag)->getPosition();
  for (int i = 1; i <= 5; ++i) {
    const eng::Node* pig = node(i);
    if (pig && pig->getBoundingBox().containsPoint(aim)) return i;
  }
  return 0;
}

bool HuntStage::scopeBlocked(const std::vector<int>& obstacleTags) const {
  const eng::Vec2 aim = node(kScopeTag)->getPosition();
  for (const int tag : obstacleTags)
    if (const eng::Node* obstacle = node(tag); obstacle && obstacle->getBoundingBox().containsPoint(aim)) return true;
  return false;
}

int HuntStage::shootOnAPiglet(const std::vector<int>& obstacleTags) {
  for (int frame = 0; frame < kFrames; ++frame) {
    const int under = pigletUnderScope();
    // A failed press also returns 0, so callers see one failure value.
    if (under != 0 && !scopeBlocked(obstacleTags)) return run("press shoot_1.png\n").empty() ? under : 0;
    if (!run("wait 0.0167\n").empty()) return 0;
  }
  return 0;
}

bool HuntStage::shootOnNothing() {
  for (int frame = 0; frame < kFrames; ++frame) {
    if (pigletUnderScope() == 0) return run("press shoot_1.png\n").empty();
    if (!run("wait 0.0167\n").empty()) return false;
  }
  return false;
}
