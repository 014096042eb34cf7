#pragma once

#include <memory>
#include <vector>

namespace eng {

class Action;
class Node;

// Every running action, stepped by the Director once per frame in the order the actions
// were started. Actions started during a frame (from its start: HTTP answers, timers,
// other actions' callbacks) begin with the next frame; a stopped action
// is never stepped again. Actions of nodes outside the running scene, or paused, stand still.
class ActionManager {
 public:
  void addAction(const std::shared_ptr<Action>& action, Node* target);
  void removeAction(const Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActions(const Node* target);
  std::shared_ptr<Action> getActionByTag(int tag, const Node* target) const;
  size_t runningActionCount(const Node* target) const;
  size_t totalCount() const;
  // From here to the end of update(), new actions wait for the next frame.
  void beginFrame() { updating_ = true; }
  void update(float dt);
  void clear();

 private:
  struct Entry {
    std::shared_ptr<Action> action;
    Node* target;
    bool removed = false;
  };
  void compact();

  std::vector<Entry> entries_;
  std::vector<Entry> added_;
  bool updating_ = false;
};

}  // namespace eng
