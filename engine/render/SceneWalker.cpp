/*
 * Turns a node tree into tinted quads in output pixels and hands them to the DrawSink. walkNode()
 * carries two things down: the world transform, which builds up level by level, and the look,
 * which menus and image buttons pass on but which starts afresh below other nodes. self() picks
 * the drawing method by the node's type; that method maps corners through the viewport and drops
 * quads that onScreen() rejects. Nothing is stored between nodes, so the output order is simply
 * the order of the recursion.
 */
#include "engine/render/SceneWalker.h"

#include <algorithm>
#include <cmath>

#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;

// Multiplies two shares of 255, rounded: 128 with 128 gives 64, and 255 leaves the other value as
// it was, which makes white at full opacity neutral.
uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

uint8_t unit(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// Menus and their buttons hand their look on, as their pictures are the button.
bool passesLookOn(const Node& node) {
  return dynamic_cast<const Menu*>(&node) || dynamic_cast<const MenuItemImage*>(&node);
}

// How many design points one local unit spans (the larger axis), for crisp text.
float pointsPerUnit(const AffineTransform& t) { return std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d)); }

void tint(DrawQuad& q, const Look& look) {
  q.r = look.color.r;
  q.g = look.color.g;
  q.b = look.color.b;
  q.a = look.opacity;
}

}  // namespace

Look Look::under(const Look& parent) const {
  return {{times(color.r, parent.color.r), times(color.g, parent.color.g), times(color.b, parent.color.b)},
          times(opacity, parent.opacity)};
}

void SceneWalker::walkNode(const Node& node, const AffineTransform& parentWorld, const Look& inherited) {
  // Hiding a node hides its whole subtree; an opacity of 0 doesn't stop the walk, and the children
  // are still visited.
  if (!node.isVisible()) return;
  const AffineTransform world = parentWorld.after(node.getNodeToParentTransform());
  const Look look = Look{node.getColor(), node.getOpacity()}.under(inherited);
  const Look forChildren = passesLookOn(node) ? look : Look{};
  const auto& children = node.getChildren();
  // Both loops share i, so the children must already be sorted by z: the first child at 0 or above
  // ends the part drawn behind the node.
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) walkNode(*children[i], world, forChildren);
  self(node, world, parentWorld, look);
  for (; i < children.size(); ++i) walkNode(*children[i], world, forChildren);
}

void SceneWalker::self(const Node& node, const AffineTransform& world, const AffineTransform& parentWorld,
                       const Look& look) {
  if (const auto* s = dynamic_cast<const Sprite*>(&node)) {
    sprite(*s, world, look);
  } else if (const auto* l = dynamic_cast<const Label*>(&node)) {
    label(*l, world, look);
  } else if (const auto* p = dynamic_cast<const ParticleSystem*>(&node)) {
    // Particle positions are already in the parent's space; using world would apply the system's
    // own transform on top. The look is left out too, so particles show their own colours.
    particles(*p, parentWorld);
  }
}

// Off the design area, or at coordinates no picture can have (a node at an infinite or NaN
// place, which a software renderer does not survive): nothing to draw.
bool SceneWalker::onScreen(const DrawQuad& q) const {
  float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
  for (const Vec2& c : q.corners) {
    // Checked before the bounds, since std::min and std::max would silently pass over a NaN in a
    // later corner.
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return x1 > viewport_.left() && x0 < viewport_.left() + viewport_.width() && y1 > viewport_.top() &&
         y0 < viewport_.top() + viewport_.height();
}

DrawQuad SceneWalker::contentQuad(const AffineTransform& world, const Size& size) const {
  DrawQuad q;
  q.corners[0] = toPixel(world, {0, size.height});
  q.corners[1] = toPixel(world, {size.width, size.height});
  q.corners[2] = toPixel(world, {0, 0});
  q.corners[3] = toPixel(world, {size.width, 0});
  return q;
}

void SceneWalker::sprite(const Sprite& sprite, const AffineTransform& world, const Look& look) {
  const auto& frame = sprite.getSpriteFrame();
  if (!frame || !frame->getTexture() || look.opacity == 0) return;
  Texture& texture = *frame->getTexture();
  if (texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0) return;
  DrawQuad q = contentQuad(world, sprite.getContentSize());
  const Rect& r = frame->getPixelRect();
  const float w = static_cast<float>(texture.getPixelsWide()), h = static_cast<float>(texture.getPixelsHigh());
  q.u0 = r.minX() / w;
  q.u1 = r.maxX() / w;
  q.v0 = r.minY() / h;
  q.v1 = r.maxY() / h;
  // Mirrors the picture, not the corners: u from 0.25 to 0.5 becomes 0.5 to 0.25.
  if (sprite.isFlippedX()) std::swap(q.u0, q.u1);
  tint(q, look);
  if (onScreen(q)) sink_.sprite(texture, q);
}

void SceneWalker::label(const Label& label, const AffineTransform& world, const Look& look) {
  if (look.opacity == 0) return;
  // The picture covers the ink too, which hangs below the box for g, j, p and y.
  const Rect picture = label.getPictureRect();
  // The offset is applied inside the label's own space, so it turns and scales with the label.
  DrawQuad q = contentQuad(world.after(AffineTransform{1, 0, 0, 1, picture.minX(), picture.minY()}), picture.size);
  tint(q, look);
  if (onScreen(q)) sink_.label(label, pointsPerUnit(world) * viewport_.scale(), q);
}

void SceneWalker::particles(const ParticleSystem& system, const AffineTransform& parentWorld) {
  if (!system.getTexture()) return;
  Texture& texture = *system.getTexture();
  for (const Particle& p : system.getParticles()) {
    if (p.size <= 0) continue;
    // Clockwise degrees, y up.
    const float angle = p.rotation * kPi / 180;
    const float cs = std::cos(angle), sn = std::sin(angle), half = p.size / 2;
    // At 90 degrees the local x axis becomes (0, -1), which points down with y up.
    const AffineTransform local{cs, -sn, sn, cs, p.position.x, p.position.y};
    const AffineTransform world = parentWorld.after(local);
    DrawQuad q;
    q.corners[0] = toPixel(world, {-half, half});
    q.corners[1] = toPixel(world, {half, half});
    q.corners[2] = toPixel(world, {-half, -half});
    q.corners[3] = toPixel(world, {half, -half});
    q.r = unit(p.color[0]);
    q.g = unit(p.color[1]);
    q.b = unit(p.color[2]);
    q.a = unit(p.color[3]);
    if (onScreen(q)) sink_.particle(texture, q);
  }
}

}  // namespace eng
