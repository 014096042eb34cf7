#pragma once

#include "engine/base/Geometry.h"
#include "stages/desktop/Viewport.h"
#include "stages/web/QuadBatch.h"
#include "stages/web/TextureBank.h"

namespace eng {
class Node;
class Sprite;
class Label;
class ParticleSystem;
}  // namespace eng

namespace web {

using desktop::Viewport;

// Colour and opacity a node is drawn with.
struct Look {
  eng::Color3B color = eng::colors::kWhite;
  uint8_t opacity = 255;
  Look under(const Look& parent) const;
};

// Draws a node tree with WebGL as the desktop stage draws it: children below zero z first,
// then the node, then the rest; a menu's and a button's look passes on to their pictures.
class SceneRenderer {
 public:
  bool init() { return batch_.init(); }
  // Clears the whole canvas (the bars included) and draws the tree clipped to the design area.
  void draw(const eng::Node* root, const Viewport& viewport);
  TextureBank& textures() { return textures_; }
  const TextureBank& textures() const { return textures_; }
  QuadBatch& batch() { return batch_; }
  const Viewport& viewport() const { return viewport_; }
  unsigned long drawCalls() const { return batch_.drawCalls(); }

  // A label's text at its place (also used for the stage's own panels).
  void drawLabel(const eng::Label& label, const eng::AffineTransform& world, const Look& look);
  Quad contentQuad(const eng::AffineTransform& world, const eng::Size& size) const;

 private:
  void drawNode(const eng::Node& node, const eng::AffineTransform& parentWorld, const Look& inherited);
  void drawSelf(const eng::Node& node, const eng::AffineTransform& world, const eng::AffineTransform& parentWorld,
                const Look& look);
  void drawSprite(const eng::Sprite& sprite, const eng::AffineTransform& world, const Look& look);
  void drawParticles(const eng::ParticleSystem& system, const eng::AffineTransform& parentWorld);
  bool onScreen(const Quad& q) const;
  eng::Vec2 toPixel(const eng::AffineTransform& world, const eng::Vec2& local) const;

  TextureBank textures_;
  QuadBatch batch_;
  Viewport viewport_;
};

}  // namespace web
