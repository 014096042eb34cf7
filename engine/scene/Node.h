#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {

class Action;
class Scene;
struct Touch;

// Timer callbacks get the time since their last call (the interval, or the frame step).
using TimerCallback = std::function<void(float dt)>;

// A node of the scene tree. Nodes live in std::shared_ptr; a parent owns its children.
// Removing a node from its parent stops its actions and timers (and its children's)
// and drops the parent's reference. Timers and actions only advance while the node
// is part of the running scene.
class Node : public std::enable_shared_from_this<Node> {
 public:
  static constexpr int kInvalidTag = -1;

  static std::shared_ptr<Node> create();
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Kind shown in dumps ("node", "sprite", "label", "menu", "menu_item", ...).
  virtual const char* kind() const { return "node"; }

  // --- tree ---
  void addChild(const std::shared_ptr<Node>& child);
  void addChild(const std::shared_ptr<Node>& child, int localZOrder);
  void addChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
  // The first child with the tag (in drawing order), or nullptr.
  std::shared_ptr<Node> getChildByTag(int tag) const;
  template <typename T>
  std::shared_ptr<T> getChildByTag(int tag) const {
    return std::dynamic_pointer_cast<T>(getChildByTag(tag));
  }
  // Children sorted by local z order; equal z keeps insertion order.
  const std::vector<std::shared_ptr<Node>>& getChildren() const;
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }
  void removeChild(const std::shared_ptr<Node>& child);
  void removeChild(Node* child);
  void removeChildByTag(int tag);
  void removeFromParent();
  void removeAllChildren();
  void reorderChild(const std::shared_ptr<Node>& child, int localZOrder);
  // The scene this node belongs to, or nullptr when it is not in a scene.
  Scene* getScene() const;

  int getTag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }
  int getLocalZOrder() const { return localZOrder_; }
  void setLocalZOrder(int z);
  const std::string& getName() const { return name_; }
  void setName(const std::string& name) { name_ = name; }

  // --- geometry (design points, parent space) ---
  virtual void setPosition(const Vec2& position) { position_ = position; }
  void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
  const Vec2& getPosition() const { return position_; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }
  void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
  void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
  // Fraction of the content size that sits at the position; (0,0) is the bottom-left.
  void setAnchorPoint(const Vec2& anchor) { anchor_ = anchor; }
  const Vec2& getAnchorPoint() const { return anchor_; }
  virtual void setContentSize(const Size& size) { contentSize_ = size; }
  const Size& getContentSize() const { return contentSize_; }
  void setScale(float s) { scaleX_ = scaleY_ = s; }
  void setScaleX(float s) { scaleX_ = s; }
  void setScaleY(float s) { scaleY_ = s; }
  // The x scale when both agree; games mostly scale uniformly.
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }
  // Degrees, clockwise.
  void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }
  // Horizontal mirroring of what the node draws; it changes neither bounds nor children.
  void setFlippedX(bool flipped) { flippedX_ = flipped; }
  bool isFlippedX() const { return flippedX_; }

  // --- look ---
  void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // Visible and every ancestor visible.
  bool isEffectivelyVisible() const;
  virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
  uint8_t getOpacity() const { return opacity_; }
  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }

  // --- transforms and hit tests ---
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  AffineTransform getWorldToNodeTransform() const;
  // Content rectangle in the parent's space (axis-aligned bounds).
  Rect getBoundingBox() const;
  // Content rectangle in design coordinates (axis-aligned bounds).
  Rect getWorldBoundingBox() const;
  // World position of the anchor point.
  Vec2 getWorldPosition() const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  // Whether a design-coordinate point falls on the node's content (exact under rotation).
  bool containsWorldPoint(const Vec2& worldPoint) const;

  // --- actions ---
  // Starts the action on this node and returns it. The same action object can only run once at a time.
  std::shared_ptr<Action> runAction(const std::shared_ptr<Action>& action);
  void stopAction(const std::shared_ptr<Action>& action);
  // Stops the first running action with the tag.
  void stopActionByTag(int tag);
  void stopAllActions();
  std::shared_ptr<Action> getActionByTag(int tag) const;
  size_t getNumberOfRunningActions() const;

  // --- timers ---
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void unscheduleUpdate();
  virtual void update(float dt);
  // Calls back every interval seconds (0 = every frame), first after one interval. A key
  // already scheduled on this node gets the new callback and interval.
  void schedule(TimerCallback callback, float interval, const std::string& key);
  // Calls back once after delay seconds.
  void scheduleOnce(TimerCallback callback, float delay, const std::string& key);
  void unschedule(const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unscheduleAllCallbacks();
  // Pauses this node's timers and actions (not its children's).
  void pause();
  void resume();
  bool isPaused() const { return paused_; }

  // True while the node is part of the running scene.
  bool isRunning() const { return running_; }
  // Called when the node joins / leaves the running scene (recursively). Overrides call the base.
  virtual void onEnter();
  virtual void onExit();

  // Touch routing for widgets that see touches before the scene (menus, text boxes).
  virtual bool wantsTouchesFirst() const { return false; }
  virtual bool widgetTouchBegan(const Touch&) { return false; }
  virtual void widgetTouchMoved(const Touch&) {}
  virtual void widgetTouchEnded(const Touch&) {}
  virtual void widgetTouchCancelled(const Touch&) {}

 protected:
  // Order in which children were added, to keep equal z orders stable.
  unsigned long insertionOrder() const { return insertionOrder_; }

 private:
  friend class Director;
  void insertChild(const std::shared_ptr<Node>& child, int localZOrder, int tag);
  void sortChildren() const;
  void detachChild(size_t index, bool cleanup);
  void cleanup();

  Node* parent_ = nullptr;
  mutable std::vector<std::shared_ptr<Node>> children_;
  mutable bool childrenDirty_ = false;
  int tag_ = kInvalidTag;
  int localZOrder_ = 0;
  unsigned long insertionOrder_ = 0;
  std::string name_;

  Vec2 position_;
  Vec2 anchor_;
  Size contentSize_;
  float scaleX_ = 1, scaleY_ = 1;
  float rotation_ = 0;
  bool flippedX_ = false;
  bool visible_ = true;
  uint8_t opacity_ = 255;
  Color3B color_ = colors::kWhite;

  bool running_ = false;
  bool paused_ = false;
};

}  // namespace eng
