#pragma once

namespace eng {
class Scene;
}

// What every part of the shipment scene draws on: the scene itself, its middle, the
// player's language and whether sounds play. Filled once the scene has read its settings.
struct ShipmentView {
  eng::Scene& scene;
  float centreY = 240;
  bool japanese = false;
  bool soundOn = false;

  void playEffect(const char* name) const;
};
