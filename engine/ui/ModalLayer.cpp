/*
 * Keeps the open modals in the order they were opened, each with the enabled state its menus had
 * before they were switched off. Opening checks the rules, switches the menus off and adds the
 * node to the scene. Closing takes the entry out of the list, restores the menu states or hands
 * them to a later entry, and then detaches the node. Questions about open modals first drop
 * entries whose node has left the scene, so even const methods can change the list and the menus.
 */
#include "engine/ui/ModalLayer.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/ui/Menu.h"

namespace eng {

void ModalLayer::allow(const std::string& kind, std::set<std::string> over) { allowedOver_[kind] = std::move(over); }

bool ModalLayer::mayOpen(const std::string& kind) const {
  forgetRemoved();
  const auto rule = allowedOver_.find(kind);
  return std::all_of(open_.begin(), open_.end(), [&](const Open& entry) {
    if (rule == allowedOver_.end()) return false;
    const std::set<std::string>& over = rule->second;
    // The wildcard leaves out the kind being opened: with {"*"} as the rule for "error", an open
    // "exit" is accepted but an open "error" refuses a second one. Naming "error" in the set as
    // well would allow it.
    return over.count(entry.modal.kind) > 0 || (over.count(kAnyOther) > 0 && entry.modal.kind != kind);
  });
}

void ModalLayer::restUnder(const std::string& kind, std::vector<std::shared_ptr<Menu>> menus) {
  restedUnder_[kind] = std::move(menus);
}

void ModalLayer::passThrough(const std::string& kind, std::vector<std::shared_ptr<Menu>> menus) {
  passedThrough_[kind] = std::move(menus);
}

void ModalLayer::setEnabled(const std::shared_ptr<Menu>& menu, bool enabled) {
  if (!menu) return;
  forgetRemoved();
  // The earliest modal resting it holds the state from before any of them.
  for (auto& entry : open_) {
    for (auto& rested : entry.rested) {
      if (rested.first != menu) continue;
      // Only the saved value changes, so the menu stays off for now. Later entries need no update,
      // as handOver() overwrites theirs if this one closes first.
      rested.second = enabled;
      return;
    }
  }
  menu->setEnabled(enabled);
}

bool ModalLayer::open(Modal modal) {
  if (!modal.node || !mayOpen(modal.kind)) return false;
  if (const auto extra = restedUnder_.find(modal.kind); extra != restedUnder_.end()) {
    // A menu named by both the modal and the rule is added once. A second record would save the
    // state after the first switch-off, false, and closing would leave the menu off.
    for (const auto& menu : extra->second)
      if (std::find(modal.rests.begin(), modal.rests.end(), menu) == modal.rests.end()) modal.rests.push_back(menu);
  }
  Open entry;
  for (const auto& menu : modal.rests) {
    if (!menu) continue;
    entry.rested.emplace_back(menu, menu->isEnabled());
    menu->setEnabled(false);
  }
  // The node gets its parent before the entry is listed, because forgetRemoved() drops entries
  // whose node is not a child of the scene. It also has to come before the move below, which
  // empties modal.node.
  scene_.addChild(modal.node, modal.zOrder, modal.tag);
  entry.modal = std::move(modal);
  open_.push_back(std::move(entry));
  return true;
}

void ModalLayer::close(const Node* node) {
  forgetRemoved();
  const auto it =
      std::find_if(open_.begin(), open_.end(), [node](const Open& entry) { return entry.modal.node.get() == node; });
  if (it == open_.end()) return;
  // release() destroys the entry and its reference to the node, so this copy keeps the node alive
  // until it has been detached.
  const std::shared_ptr<Node> keep = it->modal.node;
  release(static_cast<size_t>(it - open_.begin()));
  keep->removeFromParent();
}

void ModalLayer::close(const std::string& kind) {
  forgetRemoved();
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    // close() erases from open_ and so invalidates the iterator; the loop has to end with this
    // call.
    if (it->modal.kind == kind) return close(it->modal.node.get());
  }
}

void ModalLayer::closeAll() {
  while (!empty()) close(open_[top()].modal.node.get());
}

std::vector<std::shared_ptr<Menu>> ModalLayer::menusTagged(const std::vector<int>& tags) const {
  std::vector<std::shared_ptr<Menu>> menus;
  for (const int tag : tags) {
    if (auto menu = scene_.getChildByTag<Menu>(tag)) menus.push_back(std::move(menu));
  }
  return menus;
}

bool ModalLayer::empty() const {
  forgetRemoved();
  return open_.empty();
}

bool ModalLayer::isOpen(const std::string& kind) const {
  forgetRemoved();
  return std::any_of(open_.begin(), open_.end(), [&kind](const Open& entry) { return entry.modal.kind == kind; });
}

std::string ModalLayer::topKind() const {
  forgetRemoved();
  return open_.empty() ? std::string() : open_[top()].modal.kind;
}

Node* ModalLayer::touchRoot() const {
  forgetRemoved();
  return open_.empty() ? nullptr : open_[top()].modal.node.get();
}

std::vector<Node*> ModalLayer::touchRoots() const {
  forgetRemoved();
  std::vector<Node*> roots;
  if (open_.empty()) return roots;
  const Modal& shown = open_[top()].modal;
  if (const auto passed = passedThrough_.find(shown.kind); passed != passedThrough_.end()) {
    for (const auto& menu : passed->second)
      if (menu && menu->getScene() == &scene_) roots.push_back(menu.get());
  }
  roots.push_back(shown.node.get());
  return roots;
}

bool ModalLayer::backKey() {
  forgetRemoved();
  if (open_.empty()) return false;
  const Modal& shown = open_[top()].modal;
  switch (shown.back) {
    case Back::Ignore: return true;
    case Back::ToScene: return false;
    case Back::Answer: {
      // The answer may close the modal: it runs from a copy.
      const auto answer = shown.onBack;
      if (answer) answer();
      return true;
    }
  }
  return true;
}

size_t ModalLayer::top() const {
  size_t best = 0;
  for (size_t i = 1; i < open_.size(); ++i) {
    // With >= a tie goes to the later entry: z orders 5, 9, 9 give index 2.
    if (open_[i].modal.zOrder >= open_[best].modal.zOrder) best = i;
  }
  return best;
}

void ModalLayer::forgetRemoved() const {
  // Runs from the back because release() erases entry i and shifts only the entries after it,
  // which have been checked already.
  for (size_t i = open_.size(); i-- > 0;) {
    if (open_[i].modal.node->getParent() != &scene_) release(i);
  }
}

void ModalLayer::release(size_t index) const {
  Open closing = std::move(open_[index]);
  // Once the entry is erased, index names the modal opened next, which is where handOver() starts
  // looking.
  open_.erase(open_.begin() + static_cast<std::ptrdiff_t>(index));
  for (const auto& took : closing.rested) {
    // A modal opened later that rests the same menu gives it back when it closes, as it
    // was before this one took it.
    if (!handOver(index, took)) took.first->setEnabled(took.second);
  }
}

// Say A and then B rest a menu that was on: A saved true, B saved false. If A closes first, B's
// record becomes true and the menu stays off until B closes. If B closes first, no later entry is
// found and the menu is set to false, still held by A.
bool ModalLayer::handOver(size_t from, const std::pair<std::shared_ptr<Menu>, bool>& took) const {
  for (size_t i = from; i < open_.size(); ++i) {
    for (auto& rested : open_[i].rested) {
      if (rested.first != took.first) continue;
      rested.second = took.second;
      return true;
    }
  }
  return false;
}

}  // namespace eng
