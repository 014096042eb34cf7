#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {

class Menu;
class Node;
class Scene;

// What a scene shows on top of itself and answers first: a popup, a dialog, a tutorial
// step, an error, the exit question. Every scene has one layer (Scene::modals()).
//
// While a modal is open, everything under it rests: touches reach only the top modal's
// own widgets (the scene's handler hears none, and a touch it holds hears nothing more),
// the menus the modal names are switched off, and the back key goes to the modal's own
// answer instead of the scene. Closing gives back exactly what opening took: a menu that
// was already off stays off.
//
// The top modal is the one drawn highest (the later one of equal z). Which modal may
// open while which are open is the scene's configuration (allow()); a modal that may
// not open is refused, so a timed popup does not stack on another one.
class ModalLayer {
 public:
  // What the device back key does while a modal is the top one.
  enum class Back {
    Ignore,   // nothing
    Answer,   // the modal's onBack
    ToScene,  // the scene's own onKeyBackClicked, as if nothing were open
  };

  struct Modal {
    std::string kind{};            // the scene's name for it ("error", "exit", "status", ...)
    std::shared_ptr<Node> node{};  // added to the scene at zOrder / tag by open()
    int zOrder = 0;
    int tag = -1;
    // The menus under it that are off while it is open (menusTagged() finds the scene's own).
    std::vector<std::shared_ptr<Menu>> rests{};
    Back back = Back::Ignore;
    std::function<void()> onBack{};
  };

  explicit ModalLayer(Scene& scene) : scene_(scene) {}
  ModalLayer(const ModalLayer&) = delete;
  ModalLayer& operator=(const ModalLayer&) = delete;

  // In allow(): every kind but the one opening.
  static constexpr const char* kAnyOther = "*";

  // `kind` may open while every open modal is one of `over` (by default, only on a bare
  // scene).
  void allow(const std::string& kind, std::set<std::string> over);
  bool hasRule(const std::string& kind) const { return allowedOver_.count(kind) > 0; }
  bool mayOpen(const std::string& kind) const;
  // Menus every modal of `kind` rests besides the ones it names: the scene's part of the
  // rules, for modals that other code opens.
  void restUnder(const std::string& kind, std::vector<std::shared_ptr<Menu>> menus);
  // Menus that keep taking touches while a modal of `kind` is the top one, wherever they
  // lie in the scene (one no longer in it takes none).
  void passThrough(const std::string& kind, std::vector<std::shared_ptr<Menu>> menus);

  // The scene switching a menu on or off for reasons of its own: at once when no modal
  // rests it, else the state it gets back when the modals resting it close.
  void setEnabled(const std::shared_ptr<Menu>& menu, bool enabled);

  // Adds the modal to the scene and rests what is under it; false (nothing added) when
  // the rules refuse it or it has no node.
  bool open(Modal modal);
  // Removes the modal whose node is `node` and gives back what it rested. The node is
  // released last, so this may be called from one of its own buttons.
  void close(const Node* node);
  // The top modal of that kind, if any.
  void close(const std::string& kind);
  void closeAll();

  // The scene's own menus of those tags, the ones there are.
  std::vector<std::shared_ptr<Menu>> menusTagged(const std::vector<int>& tags) const;

  bool empty() const;
  bool isOpen(const std::string& kind) const;
  // The top modal's kind, "" when none is open.
  std::string topKind() const;
  // The node whose widgets may take touches now: the top modal's, or nullptr.
  Node* touchRoot() const;
  // Every node whose widgets may take touches now, the one asked first last: the menus
  // the top modal lets through, then its own node. Empty when none is open.
  std::vector<Node*> touchRoots() const;
  // The back key: true when a modal took it (the scene must not hear it).
  bool backKey();

 private:
  struct Open {
    Modal modal;
    // Each rested menu's enabled state before this modal took it.
    std::vector<std::pair<std::shared_ptr<Menu>, bool>> rested;
  };
  // Modals whose node was removed by other means are forgotten (and give back what they
  // rested), so the layer always describes what is on screen.
  void forgetRemoved() const;
  // The index of the top modal; open_ must not be empty.
  size_t top() const;
  void release(size_t index) const;
  // Gives a menu's earlier state to the first modal from `from` on that rests it too.
  bool handOver(size_t from, const std::pair<std::shared_ptr<Menu>, bool>& took) const;

  Scene& scene_;
  std::map<std::string, std::set<std::string>> allowedOver_;
  std::map<std::string, std::vector<std::shared_ptr<Menu>>> restedUnder_;
  std::map<std::string, std::vector<std::shared_ptr<Menu>>> passedThrough_;
  mutable std::vector<Open> open_;
};

}  // namespace eng
