#pragma once

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Menu;
class ModalLayer;
class Node;
}  // namespace eng

// A scene's own popup (a rank, item or event-entry popup) shown through its modal layer: the
// menus it names rest under it, and the back key still reaches the scene, whose exit
// question opens over the popup.
class ScenePopup {
 public:
  // False (nothing shown) when the scene's rules refuse it or there is no popup.
  static bool open(eng::ModalLayer& modals, const std::string& kind, const std::shared_ptr<eng::Node>& popup,
                   int zOrder, int tag, std::vector<std::shared_ptr<eng::Menu>> rests);
};
