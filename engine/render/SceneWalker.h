#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/DrawQuad.h"
#include "engine/render/Viewport.h"

namespace eng {

class Node;
class Sprite;
class Label;
class ParticleSystem;
class Texture;

// Colour and opacity a node is drawn with.
struct Look {
  Color3B color = colors::kWhite;
  uint8_t opacity = 255;
  // This look seen through a parent's: both multiply.
  Look under(const Look& parent) const;
};

// What a stage draws the walked tree with: each call is one quad on the design area, in
// drawing order, already placed in output pixels and tinted.
class DrawSink {
 public:
  virtual ~DrawSink() = default;
  // A sprite's frame of its texture.
  virtual void sprite(Texture& texture, const DrawQuad& quad) = 0;
  // A label's picture (TextLayout's, covering label.getPictureRect()) at pixelsPerPoint.
  virtual void label(const Label& label, float pixelsPerPoint, const DrawQuad& quad) = 0;
  // One particle of a system's texture.
  virtual void particle(Texture& texture, const DrawQuad& quad) = 0;
};

// Walks a node tree in drawing order, as every stage draws it: children below zero z first,
// then the node, then the rest; anchor, position, scale, rotation, mirroring, opacity and
// colour as the tree says. A menu's and a button's colour and opacity pass on to their
// pictures (a faded button fades whole); other nodes keep theirs to themselves. Invisible,
// transparent and off-area quads are never handed on.
class SceneWalker {
 public:
  SceneWalker(const Viewport& viewport, DrawSink& sink) : viewport_(viewport), sink_(sink) {}
  void walk(const Node& root) { walkNode(root, AffineTransform::identity(), Look{}); }

 private:
  void walkNode(const Node& node, const AffineTransform& parentWorld, const Look& inherited);
  void self(const Node& node, const AffineTransform& world, const AffineTransform& parentWorld, const Look& look);
  void sprite(const Sprite& sprite, const AffineTransform& world, const Look& look);
  void label(const Label& label, const AffineTransform& world, const Look& look);
  void particles(const ParticleSystem& system, const AffineTransform& parentWorld);
  // The node's content rectangle (0,0)-(size) mapped to output pixels.
  DrawQuad contentQuad(const AffineTransform& world, const Size& size) const;
  bool onScreen(const DrawQuad& q) const;
  Vec2 toPixel(const AffineTransform& world, const Vec2& local) const { return viewport_.toPixel(world.apply(local)); }

  const Viewport& viewport_;
  DrawSink& sink_;
};

}  // namespace eng
