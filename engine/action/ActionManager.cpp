/*
 * Keeps started actions in a list and steps them in order, dropping those that finish or are
 * removed. While updating_ is set, new actions go to added_ and removals only mark their entry, so
 * the list being walked keeps its size and positions; compact() then erases the marked entries and
 * appends the new ones. Lookups and removals search both lists, so an action started in the
 * current frame can be found or stopped before its first step.
 */
#include "engine/action/ActionManager.h"

#include <algorithm>

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

namespace eng {
namespace {
bool canRun(const Node* target) { return target->isRunning() && !target->isPaused(); }
}  // namespace

void ActionManager::addAction(const std::shared_ptr<Action>& action, Node* target) {
  // The action starts at once even when its stepping has to wait, so its target is set before the
  // first step.
  action->startWithTarget(target);
  (updating_ ? added_ : entries_).push_back({action, target});
}

void ActionManager::removeAction(const Action* action) {
  for (auto* list : {&entries_, &added_}) {
    for (Entry& e : *list) {
      if (!e.removed && e.action.get() == action) {
        e.removed = true;
        e.action->stop();
        // Compacting invalidates the iterators of both loops, so the return must follow directly.
        if (!updating_) compact();
        return;
      }
    }
  }
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  for (auto* list : {&entries_, &added_}) {
    for (Entry& e : *list) {
      if (!e.removed && e.target == target && e.action->getTag() == tag) {
        e.removed = true;
        e.action->stop();
        if (!updating_) compact();
        return;
      }
    }
  }
}

void ActionManager::removeAllActions(const Node* target) {
  // stop() may run user code (nothing today, but Blink restores visibility): collect first.
  std::vector<std::shared_ptr<Action>> stopped;
  for (auto* list : {&entries_, &added_}) {
    for (Entry& e : *list) {
      if (!e.removed && e.target == target) {
        e.removed = true;
        stopped.push_back(e.action);
      }
    }
  }
  for (const auto& action : stopped) action->stop();
  if (!updating_) compact();
}

std::shared_ptr<Action> ActionManager::getActionByTag(int tag, const Node* target) const {
  for (const auto* list : {&entries_, &added_}) {
    for (const Entry& e : *list) {
      if (!e.removed && e.target == target && e.action->getTag() == tag) return e.action;
    }
  }
  return nullptr;
}

size_t ActionManager::runningActionCount(const Node* target) const {
  size_t n = 0;
  for (const auto* list : {&entries_, &added_}) {
    for (const Entry& e : *list) n += (!e.removed && e.target == target) ? 1 : 0;
  }
  return n;
}

size_t ActionManager::totalCount() const {
  size_t n = 0;
  for (const auto* list : {&entries_, &added_}) {
    for (const Entry& e : *list) n += e.removed ? 0 : 1;
  }
  return n;
}

void ActionManager::update(float dt) {
  updating_ = true;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].removed || !canRun(entries_[i].target)) continue;
    // Hold both: a callback inside the action may remove the node or stop the action.
    const std::shared_ptr<Node> keepNode = entries_[i].target->weak_from_this().lock();
    const std::shared_ptr<Action> action = entries_[i].action;
    action->step(dt);
    // A callback may already have removed the entry and stopped the action; this check keeps
    // stop() from running twice.
    if (!entries_[i].removed && action->isDone()) {
      entries_[i].removed = true;
      action->stop();
    }
  }
  updating_ = false;
  compact();
}

void ActionManager::compact() {
  // Old entries stay ahead of the new ones, which keeps the starting order. An action both added
  // and removed while updating is not moved over.
  std::erase_if(entries_, [](const Entry& e) { return e.removed; });
  for (Entry& e : added_) {
    if (!e.removed) entries_.push_back(std::move(e));
  }
  added_.clear();
}

void ActionManager::clear() {
  entries_.clear();
  added_.clear();
}

}  // namespace eng
