/*
 * Packs a scene's popup into a modal request with the back key left to the scene, moves the
 * resting menus into it and returns the modal layer's verdict.
 */
#include "shell/ScenePopup.h"

#include "engine/ui/ModalLayer.h"

bool ScenePopup::open(eng::ModalLayer& modals, const std::string& kind, const std::shared_ptr<eng::Node>& popup,
                      int zOrder, int tag, std::vector<std::shared_ptr<eng::Menu>> rests) {
  return modals.open({.kind = kind,
                      .node = popup,
                      .zOrder = zOrder,
                      .tag = tag,
                      .rests = std::move(rests),
                      .back = eng::ModalLayer::Back::ToScene});
}
