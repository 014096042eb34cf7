#include "engine/input/TouchDispatcher.h"

#include <vector>

#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/TextBox.h"

namespace eng {
namespace {

// Widgets in drawing order: children below z 0 first, then the node, then the rest.
void collectWidgets(Node* node, std::vector<std::shared_ptr<Node>>& out) {
  if (!node->isVisible()) return;
  const auto children = node->getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectWidgets(children[i].get(), out);
  if (node->wantsTouchesFirst() && node->isRunning()) {
    if (auto shared = node->weak_from_this().lock()) out.push_back(std::move(shared));
  }
  for (; i < children.size(); ++i) collectWidgets(children[i].get(), out);
}

}  // namespace

void TouchDispatcher::dispatch(Scene* scene, TouchPhase phase, const Vec2& location) {
  if (phase == TouchPhase::Began) {
    if (active_) cancel();
    touch_ = {location, location, location};
    active_ = began(scene);
    return;
  }
  if (!active_) return;
  touch_.previousLocation = touch_.location;
  touch_.location = location;
  deliver(phase);
  if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
    active_ = false;
    claimer_.reset();
  }
}

bool TouchDispatcher::began(Scene* scene) {
  if (!scene) return false;
  const std::shared_ptr<Node> keepScene = scene->weak_from_this().lock();
  // Under a modal only its own widgets (and the menus it lets through) may take the
  // touch, and the scene hears none.
  const std::vector<Node*> roots = scene->modals().touchRoots();
  std::vector<std::shared_ptr<Node>> widgets;
  if (roots.empty()) collectWidgets(scene, widgets);
  for (Node* root : roots) collectWidgets(root, widgets);
  // A touch away from the open text box closes its keyboard.
  TextBox* focused = Director::shared().getFocusedTextBox();
  if (focused && !focused->containsWorldPoint(touch_.location)) focused->closeKeyboard();
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    if ((*it)->isRunning() && (*it)->widgetTouchBegan(touch_)) {
      claimer_ = *it;
      claimedByScene_ = false;
      return true;
    }
  }
  if (scene->hearsTouches() && scene->onTouchBegan(touch_)) {
    claimer_ = keepScene;
    claimedByScene_ = true;
    return true;
  }
  return false;
}

void TouchDispatcher::deliver(TouchPhase phase) {
  const std::shared_ptr<Node> node = claimer_.lock();
  if (!node || !node->isRunning()) return;
  if (claimedByScene_) {
    auto* scene = static_cast<Scene*>(node.get());
    // A scene that switched its touches off or opened a modal hears nothing more of this touch.
    if (!scene->hearsTouches()) return;
    switch (phase) {
      case TouchPhase::Moved: scene->onTouchMoved(touch_); break;
      case TouchPhase::Ended: scene->onTouchEnded(touch_); break;
      case TouchPhase::Cancelled: scene->onTouchCancelled(touch_); break;
      case TouchPhase::Began: break;
    }
    return;
  }
  switch (phase) {
    case TouchPhase::Moved: node->widgetTouchMoved(touch_); break;
    case TouchPhase::Ended: node->widgetTouchEnded(touch_); break;
    case TouchPhase::Cancelled: node->widgetTouchCancelled(touch_); break;
    case TouchPhase::Began: break;
  }
}

void TouchDispatcher::cancel() {
  if (active_) deliver(TouchPhase::Cancelled);
  active_ = false;
  claimer_.reset();
}

}  // namespace eng
