#pragma once

#include <SDL.h>

#include <vector>

#include "stages/desktop/Viewport.h"

namespace eng {
class Node;
}

// The floor of a desktop frame: the sprites of a scene as a plain SDL program would draw
// them, each picture cut and scaled to its size on screen once, then copied one to one
// every frame (blended unless it is opaque throughout).
class PlainFloor {
 public:
  PlainFloor(SDL_Renderer* renderer, const eng::Node& scene, const desktop::Viewport& viewport);
  ~PlainFloor();
  PlainFloor(const PlainFloor&) = delete;
  PlainFloor& operator=(const PlainFloor&) = delete;

  size_t quads() const { return copies_.size(); }
  void draw() const;

 private:
  struct Copy {
    SDL_Texture* texture;
    SDL_Rect target;
  };
  void collect(const eng::Node& node, const eng::AffineTransform& parentWorld);

  SDL_Renderer* renderer_;
  desktop::Viewport viewport_;
  std::vector<Copy> copies_;
};
