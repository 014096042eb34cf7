#pragma once

#include <SDL.h>

#include "engine/base/Geometry.h"
#include "stages/desktop/LabelTextures.h"
#include "stages/desktop/QuadBatch.h"
#include "stages/desktop/TextureStore.h"
#include "stages/desktop/Viewport.h"

namespace eng {
class Node;
class Sprite;
class Label;
class ParticleSystem;
}  // namespace eng

namespace desktop {

// Colour and opacity a node is drawn with.
struct Look {
  eng::Color3B color = eng::colors::kWhite;
  uint8_t opacity = 255;
  // This look seen through a parent's: both multiply.
  Look under(const Look& parent) const;
};

// Draws a node tree into the viewport: children below zero z first, then the node, then
// the rest; anchor, position, scale, rotation, mirroring, opacity and colour as the tree says.
// A menu's and a button's colour and opacity pass on to their pictures (a faded button
// fades whole); other nodes keep theirs to themselves.
class SceneRenderer {
 public:
  explicit SceneRenderer(SDL_Renderer* renderer);

  // Clears the whole output (the bars included) and draws the tree clipped to the design area.
  void draw(const eng::Node* root, const Viewport& viewport);
  LabelTextures& labels() { return labels_; }
  unsigned long drawCalls() const { return batch_.drawCalls(); }

 private:
  void drawNode(const eng::Node& node, const eng::AffineTransform& parentWorld, const Look& inherited);
  void drawSelf(const eng::Node& node, const eng::AffineTransform& world, const eng::AffineTransform& parentWorld,
                const Look& look);
  void drawSprite(const eng::Sprite& sprite, const eng::AffineTransform& world, const Look& look);
  void drawLabel(const eng::Label& label, const eng::AffineTransform& world, const Look& look);
  void drawParticles(const eng::ParticleSystem& system, const eng::AffineTransform& parentWorld);
  // The node's content rectangle (0,0)-(size) mapped to output pixels.
  Quad contentQuad(const eng::AffineTransform& world, const eng::Size& size) const;
  bool onScreen(const Quad& q) const;
  SDL_FPoint toPixel(const eng::AffineTransform& world, const eng::Vec2& local) const;

  SDL_Renderer* renderer_;
  TextureStore textures_;
  LabelTextures labels_;
  QuadBatch batch_;
  Viewport viewport_;
};

}  // namespace desktop
