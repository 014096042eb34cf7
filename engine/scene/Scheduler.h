#pragma once

#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace eng {

// Timers of all nodes, run by the Director once per frame. Order within a frame:
// first every per-frame update in the order the nodes called scheduleUpdate(), then every
// interval / once timer in the order it was first scheduled. Timers added during a frame
// (from its start, HTTP answers included) start counting in the next one; a removed timer never fires again, even later
// in the same frame. Timers of nodes outside the running scene, or paused, stand still.
class Scheduler {
 public:
  void scheduleUpdate(Node* target);
  void unscheduleUpdate(Node* target);
  void schedule(Node* target, TimerCallback callback, float interval, bool once, const std::string& key);
  void unschedule(Node* target, const std::string& key);
  bool isScheduled(const Node* target, const std::string& key) const;
  void unscheduleAll(Node* target);
  // From here to the end of update(), new timers wait for the next frame.
  void beginFrame() { updating_ = true; }
  void update(float dt);
  size_t timerCount() const;
  void clear();

 private:
  struct Timer {
    Node* target;
    std::string key;  // empty for the per-frame update
    TimerCallback callback;
    float interval;
    bool once;
    bool isUpdate;
    double elapsed = 0;
    bool removed = false;
  };
  Timer* find(const Node* target, const std::string& key, bool isUpdate);
  void fire(Timer& timer, float dt);
  void compact();

  std::vector<Timer> timers_;
  std::vector<Timer> added_;
  bool updating_ = false;
};

}  // namespace eng
