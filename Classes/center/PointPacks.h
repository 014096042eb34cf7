#pragma once

#include <array>
#include <string>

// The four point packs sold through the platform store.
class PointPacks {
 public:
  struct Pack {
    const char* productId;  // sent to the store exactly as written
    int points;
    int button;  // "menubar%02d_1.png" / "_2.png"
  };

  static const std::array<Pack, 4>& all();
  // The points a product credits; 0 for an identifier not sold here.
  static int pointsFor(const std::string& productId);
  static std::string buttonPicture(const Pack& pack, bool pressed);
};
