/*
 * Keeps the scene tree: a parent holds its children by shared_ptr and each child points back with
 * a raw parent_. Adding to a running parent enters the child at once, and removal runs onExit,
 * then cleanup, then clears parent_. Children are sorted only when read after a change, and
 * transforms are computed afresh from the node's fields on each call. Actions and timers are not
 * stored here; those calls go to the Director's managers with this node as the target.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/action/Action.h"
#include "engine/action/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979323846f;

// One counter serves all parents, so a node that is removed and added again goes behind its
// siblings of equal z.
unsigned long nextInsertionOrder() {
  static unsigned long counter = 0;  // main thread only
  return ++counter;
}
}  // namespace

std::shared_ptr<Node> Node::create() { return std::make_shared<Node>(); }

Node::Node() = default;

// The scheduler refers to its targets by plain pointer, so entries must go before the node does.
// Children held elsewhere live on and must not keep a pointer to this parent.
Node::~Node() {
  Director& director = Director::shared();
  director.getScheduler().unscheduleAll(this);
  director.getActionManager().removeAllActions(this);
  for (const auto& child : children_) child->parent_ = nullptr;
}

// --- tree ---

void Node::addChild(const std::shared_ptr<Node>& child) { addChild(child, child ? child->localZOrder_ : 0); }

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder) {
  addChild(child, localZOrder, child ? child->tag_ : kInvalidTag);
}

void Node::addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
  if (!child) {
    log("addChild: no node to add");
    return;
  }
  // A node has to leave its old parent first, and leaving stops its actions and timers.
  if (child->parent_ || child.get() == this) {
    log("addChild: node already has a parent");
    return;
  }
  insertChild(child, localZOrder, tag);
}

void Node::insertChild(const std::shared_ptr<Node>& child, int localZOrder, int tag) {
  child->parent_ = this;
  child->localZOrder_ = localZOrder;
  child->tag_ = tag;
  child->insertionOrder_ = nextInsertionOrder();
  children_.push_back(child);
  childrenDirty_ = true;
  // Comes last, so an onEnter override can already reach its parent and scene.
  if (running_) child->onEnter();
}

// Const because reading the children triggers it; the list and its flag are mutable. A node whose
// z changes and then returns to its old value gets its old place back, since insertionOrder_ stays
// the same.
void Node::sortChildren() const {
  if (!childrenDirty_) return;
  std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
    if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
    return a->insertionOrder_ < b->insertionOrder_;
  });
  childrenDirty_ = false;
}

// This is the live list: adding or removing children while looping over it breaks the loop, so
// onEnter and onExit walk a copy.
const std::vector<std::shared_ptr<Node>>& Node::getChildren() const {
  sortChildren();
  return children_;
}

// Untagged children carry kInvalidTag, so asking for that value finds the first of them.
std::shared_ptr<Node> Node::getChildByTag(int tag) const {
  for (const auto& child : getChildren()) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

void Node::setLocalZOrder(int z) {
  localZOrder_ = z;
  if (parent_) parent_->childrenDirty_ = true;
}

void Node::reorderChild(const std::shared_ptr<Node>& child, int localZOrder) {
  if (child && child->parent_ == this) child->setLocalZOrder(localZOrder);
}

// The child is out of the list before its hooks run, but parent_ is cleared last so that onExit
// can still reach the parent and the scene.
void Node::detachChild(size_t index, bool cleanupChild) {
  // Keep the child alive until it has been told it left.
  const std::shared_ptr<Node> child = children_[index];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  if (child->running_) child->onExit();
  if (cleanupChild) child->cleanup();
  child->parent_ = nullptr;
}

void Node::removeChild(Node* child) {
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      detachChild(i, true);
      return;
    }
  }
}

void Node::removeChild(const std::shared_ptr<Node>& child) { removeChild(child.get()); }

void Node::removeChildByTag(int tag) {
  const std::shared_ptr<Node> child = getChildByTag(tag);
  if (child) removeChild(child.get());
}

void Node::removeFromParent() {
  // This node may be destroyed by the call if the parent held the last reference, so nothing may
  // touch it afterwards.
  if (parent_) parent_->removeChild(this);
}

void Node::removeAllChildren() {
  while (!children_.empty()) detachChild(children_.size() - 1, true);
}

// The root decides: a tree whose top node is not a Scene gives nullptr, and a scene gives itself.
Scene* Node::getScene() const {
  const Node* node = this;
  while (node->parent_) node = node->parent_;
  return dynamic_cast<Scene*>(const_cast<Node*>(node));
}

void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (const auto& child : std::vector<std::shared_ptr<Node>>(children_)) child->cleanup();
}

void Node::onEnter() {
  // Set before the children are visited, so a child added from a hook is entered by insertChild.
  // The checks in the loop then skip it, along with children a hook has removed.
  running_ = true;
  for (const auto& child : std::vector<std::shared_ptr<Node>>(getChildren())) {
    if (child->parent_ == this && !child->running_) child->onEnter();
  }
}

// Timers stay scheduled but stand still, because the scheduler skips nodes that are not running;
// only cleanup removes them.
void Node::onExit() {
  running_ = false;
  for (const auto& child : std::vector<std::shared_ptr<Node>>(getChildren())) {
    if (child->parent_ == this && child->running_) child->onExit();
  }
}

bool Node::isEffectivelyVisible() const {
  for (const Node* node = this; node; node = node->parent_) {
    if (!node->visible_) return false;
  }
  return true;
}

// --- transforms ---

AffineTransform Node::getNodeToParentTransform() const {
  const float radians = rotation_ * kPi / 180.0f;
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  AffineTransform t;
  t.a = scaleX_ * cosine;
  t.b = -scaleX_ * sine;
  t.c = scaleY_ * sine;
  t.d = scaleY_ * cosine;
  const float ax = anchor_.x * contentSize_.width;
  const float ay = anchor_.y * contentSize_.height;
  // Shifts the content so that the anchor lands on the position: a 100x50 node with anchor (0.5,
  // 0.5) at (200, 100), unscaled and unrotated, gets the offset (150, 75).
  t.tx = position_.x - (t.a * ax + t.c * ay);
  t.ty = position_.y - (t.b * ax + t.d * ay);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Works outwards from the parent to the root, each ancestor applied on top of the result so far.
  for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().after(t);
  return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Rect Node::getWorldBoundingBox() const {
  return getNodeToWorldTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

Vec2 Node::getWorldPosition() const {
  // The position is already in the parent's space, so this node's own transform must not be
  // applied to it.
  return parent_ ? parent_->getNodeToWorldTransform().apply(position_) : position_;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

bool Node::containsWorldPoint(const Vec2& worldPoint) const {
  const Vec2 p = convertToNodeSpace(worldPoint);
  constexpr float kSlack = 1e-3f;  // float round-off on the edges
  return p.x >= -kSlack && p.y >= -kSlack && p.x <= contentSize_.width + kSlack && p.y <= contentSize_.height + kSlack;
}

// --- actions ---

std::shared_ptr<Action> Node::runAction(const std::shared_ptr<Action>& action) {
  if (!action) return nullptr;
  // One action object drives one node at a time; a second run gets its own copy.
  const std::shared_ptr<Action> toRun = action->getTarget() ? action->clone() : action;
  Director::shared().getActionManager().addAction(toRun, this);
  // Callers that want to stop the action later need this pointer, as it may be the copy.
  return toRun;
}

void Node::stopAction(const std::shared_ptr<Action>& action) {
  if (action && action->getTarget() == this) Director::shared().getActionManager().removeAction(action.get());
}

void Node::stopActionByTag(int tag) { Director::shared().getActionManager().removeActionByTag(tag, this); }

void Node::stopAllActions() { Director::shared().getActionManager().removeAllActions(this); }

std::shared_ptr<Action> Node::getActionByTag(int tag) const {
  return Director::shared().getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
  return Director::shared().getActionManager().runningActionCount(this);
}

// --- timers ---

void Node::scheduleUpdate() { Director::shared().getScheduler().scheduleUpdate(this); }
void Node::unscheduleUpdate() { Director::shared().getScheduler().unscheduleUpdate(this); }
void Node::update(float) {}

// A frame longer than the interval fires several times: with interval 0.1, a step of 0.25 calls
// back twice with 0.1 each and carries 0.05 over.
void Node::schedule(TimerCallback callback, float interval, const std::string& key) {
  Director::shared().getScheduler().schedule(this, std::move(callback), interval, false, key);
}

// Shares its keys with schedule, so it replaces a repeating timer of the same key.
void Node::scheduleOnce(TimerCallback callback, float delay, const std::string& key) {
  Director::shared().getScheduler().schedule(this, std::move(callback), delay, true, key);
}

void Node::unschedule(const std::string& key) { Director::shared().getScheduler().unschedule(this, key); }

// Does not see scheduleUpdate. A one-shot timer already counts as gone inside its own callback.
bool Node::isScheduled(const std::string& key) const {
  return Director::shared().getScheduler().isScheduled(this, key);
}

// Ends scheduleUpdate as well as the keyed timers.
void Node::unscheduleAllCallbacks() { Director::shared().getScheduler().unscheduleAll(this); }

// Timers keep their elapsed time: one with interval 1 paused at 0.4 fires 0.6 after resume.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

}  // namespace eng
