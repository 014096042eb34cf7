#include "engine/scene/Scheduler.h"

#include <algorithm>

namespace eng {
namespace {
// Frame steps are floats; a timer due within this margin fires now rather than a frame late.
constexpr double kTimeEpsilon = 1e-6;

bool canRun(const Node* target) { return target->isRunning() && !target->isPaused(); }
}  // namespace

Scheduler::Timer* Scheduler::find(const Node* target, const std::string& key, bool isUpdate) {
  for (auto* list : {&timers_, &added_}) {
    for (Timer& t : *list) {
      if (!t.removed && t.target == target && t.isUpdate == isUpdate && t.key == key) return &t;
    }
  }
  return nullptr;
}

void Scheduler::scheduleUpdate(Node* target) {
  if (find(target, "", true)) return;
  Timer timer{target, "", {}, 0, false, true};
  (updating_ ? added_ : timers_).push_back(std::move(timer));
}

void Scheduler::unscheduleUpdate(Node* target) {
  if (Timer* t = find(target, "", true)) t->removed = true;
  if (!updating_) compact();
}

void Scheduler::schedule(Node* target, TimerCallback callback, float interval, bool once, const std::string& key) {
  Timer* existing = find(target, key, false);
  if (existing && !updating_) {
    // Outside a frame the timer keeps its place and restarts with the new settings.
    existing->callback = std::move(callback);
    existing->interval = interval;
    existing->once = once;
    existing->elapsed = 0;
    return;
  }
  // During a frame the running callback may be this very timer: retire it, add a new one.
  if (existing) existing->removed = true;
  Timer timer{target, key, std::move(callback), interval, once, false};
  (updating_ ? added_ : timers_).push_back(std::move(timer));
}

void Scheduler::unschedule(Node* target, const std::string& key) {
  if (Timer* t = find(target, key, false)) t->removed = true;
  if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
  return const_cast<Scheduler*>(this)->find(target, key, false) != nullptr;
}

void Scheduler::unscheduleAll(Node* target) {
  for (auto* list : {&timers_, &added_}) {
    for (Timer& t : *list) {
      if (t.target == target) t.removed = true;
    }
  }
  if (!updating_) compact();
}

void Scheduler::fire(Timer& timer, float dt) {
  // The node may remove itself from inside its own callback; keep it until the call returns.
  const std::shared_ptr<Node> keep = timer.target->weak_from_this().lock();
  if (timer.isUpdate) {
    timer.target->update(dt);
  } else {
    timer.callback(dt);
  }
}

void Scheduler::update(float dt) {
  updating_ = true;
  // Indexes, not iterators: callbacks only append to added_, so timers_ stays put.
  for (size_t i = 0; i < timers_.size(); ++i) {
    Timer& t = timers_[i];
    if (t.isUpdate && !t.removed && canRun(t.target)) fire(t, dt);
  }
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].isUpdate || timers_[i].removed || !canRun(timers_[i].target)) continue;
    timers_[i].elapsed += dt;
    if (timers_[i].interval <= 0) {
      if (timers_[i].once) timers_[i].removed = true;
      fire(timers_[i], dt);
      continue;
    }
    while (!timers_[i].removed && timers_[i].elapsed + kTimeEpsilon >= timers_[i].interval) {
      timers_[i].elapsed -= timers_[i].interval;
      if (timers_[i].once) timers_[i].removed = true;
      fire(timers_[i], timers_[i].interval);
    }
  }
  updating_ = false;
  compact();
}

void Scheduler::compact() {
  std::erase_if(timers_, [](const Timer& t) { return t.removed; });
  for (Timer& t : added_) {
    if (!t.removed) timers_.push_back(std::move(t));
  }
  added_.clear();
}

size_t Scheduler::timerCount() const {
  size_t n = 0;
  for (const auto* list : {&timers_, &added_}) {
    n += static_cast<size_t>(std::count_if(list->begin(), list->end(), [](const Timer& t) { return !t.removed; }));
  }
  return n;
}

void Scheduler::clear() {
  timers_.clear();
  added_.clear();
}

}  // namespace eng
