#include "stages/web/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace web {

namespace {

constexpr float kPi = 3.14159265358979f;

uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }
uint8_t unit(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

bool passesLookOn(const eng::Node& node) {
  return dynamic_cast<const eng::Menu*>(&node) || dynamic_cast<const eng::MenuItemImage*>(&node);
}

// How many design points one local unit spans (the larger axis), for crisp text.
float pointsPerUnit(const eng::AffineTransform& t) { return std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d)); }

void tint(Quad& q, const Look& look) {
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

void SceneRenderer::draw(const eng::Node* root, const Viewport& viewport) {
  viewport_ = viewport;
  glViewport(0, 0, viewport.outputWidth(), viewport.outputHeight());
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  batch_.begin(viewport.outputWidth(), viewport.outputHeight());
  if (root) {
    // GL's scissor box counts from the bottom.
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::lround(viewport.left())),
              static_cast<GLint>(std::lround(viewport.outputHeight() - viewport.top() - viewport.height())),
              static_cast<GLsizei>(std::lround(viewport.width())), static_cast<GLsizei>(std::lround(viewport.height())));
    drawNode(*root, eng::AffineTransform::identity(), Look{});
    batch_.flush();
  }
  textures_.endFrame();
}

void SceneRenderer::drawNode(const eng::Node& node, const eng::AffineTransform& parentWorld, const Look& inherited) {
  if (!node.isVisible()) return;
  const eng::AffineTransform world = parentWorld.after(node.getNodeToParentTransform());
  const Look look = Look{node.getColor(), node.getOpacity()}.under(inherited);
  const Look forChildren = passesLookOn(node) ? look : Look{};
  const auto& children = node.getChildren();
  size_t i = 0;
  for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) drawNode(*children[i], world, forChildren);
  drawSelf(node, world, parentWorld, look);
  for (; i < children.size(); ++i) drawNode(*children[i], world, forChildren);
}

void SceneRenderer::drawSelf(const eng::Node& node, const eng::AffineTransform& world,
                             const eng::AffineTransform& parentWorld, const Look& look) {
  if (const auto* sprite = dynamic_cast<const eng::Sprite*>(&node)) {
    drawSprite(*sprite, world, look);
  } else if (const auto* label = dynamic_cast<const eng::Label*>(&node)) {
    drawLabel(*label, world, look);
  } else if (const auto* particles = dynamic_cast<const eng::ParticleSystem*>(&node)) {
    drawParticles(*particles, parentWorld);
  }
}

eng::Vec2 SceneRenderer::toPixel(const eng::AffineTransform& world, const eng::Vec2& local) const {
  return viewport_.toPixel(world.apply(local));
}

// Off the design area, or at coordinates no picture can have: nothing to draw.
bool SceneRenderer::onScreen(const Quad& q) const {
  float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
  for (const eng::Vec2& c : q.corners) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y)) return false;
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return x1 > viewport_.left() && x0 < viewport_.left() + viewport_.width() && y1 > viewport_.top() &&
         y0 < viewport_.top() + viewport_.height();
}

Quad SceneRenderer::contentQuad(const eng::AffineTransform& world, const eng::Size& size) const {
  Quad q;
  q.corners[0] = toPixel(world, {0, size.height});
  q.corners[1] = toPixel(world, {size.width, size.height});
  q.corners[2] = toPixel(world, {0, 0});
  q.corners[3] = toPixel(world, {size.width, 0});
  return q;
}

void SceneRenderer::drawSprite(const eng::Sprite& sprite, const eng::AffineTransform& world, const Look& look) {
  const auto& frame = sprite.getSpriteFrame();
  if (!frame || !frame->getTexture() || look.opacity == 0) return;
  eng::Texture& texture = *frame->getTexture();
  if (texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0) return;
  const GLuint gl = textures_.picture(texture);
  if (!gl) return;
  Quad q = contentQuad(world, sprite.getContentSize());
  const eng::Rect& r = frame->getPixelRect();
  const float w = static_cast<float>(texture.getPixelsWide()), h = static_cast<float>(texture.getPixelsHigh());
  q.u0 = r.minX() / w;
  q.u1 = r.maxX() / w;
  q.v0 = r.minY() / h;
  q.v1 = r.maxY() / h;
  if (sprite.isFlippedX()) std::swap(q.u0, q.u1);
  tint(q, look);
  if (onScreen(q)) batch_.add(gl, q);
}

void SceneRenderer::drawLabel(const eng::Label& label, const eng::AffineTransform& world, const Look& look) {
  if (look.opacity == 0) return;
  const eng::Size box = label.getContentSize();
  const float pixelsPerPoint = pointsPerUnit(world) * viewport_.scale();
  const GLuint gl = textures_.label(eng::TextLayout::styleOf(label), box, pixelsPerPoint);
  if (!gl) return;
  // The picture covers the ink too, which hangs below the box for g, j, p and y.
  const eng::Rect picture = label.getPictureRect();
  Quad q = contentQuad(world.after(eng::AffineTransform{1, 0, 0, 1, picture.minX(), picture.minY()}), picture.size);
  tint(q, look);
  if (onScreen(q)) batch_.add(gl, q);
}

void SceneRenderer::drawParticles(const eng::ParticleSystem& system, const eng::AffineTransform& parentWorld) {
  if (!system.getTexture()) return;
  const GLuint gl = textures_.picture(*system.getTexture());
  if (!gl) return;
  for (const eng::Particle& p : system.getParticles()) {
    if (p.size <= 0) continue;
    // Clockwise degrees, y up.
    const float angle = p.rotation * kPi / 180;
    const float cs = std::cos(angle), sn = std::sin(angle), half = p.size / 2;
    const eng::AffineTransform local{cs, -sn, sn, cs, p.position.x, p.position.y};
    const eng::AffineTransform world = parentWorld.after(local);
    Quad q;
    q.corners[0] = toPixel(world, {-half, half});
    q.corners[1] = toPixel(world, {half, half});
    q.corners[2] = toPixel(world, {-half, -half});
    q.corners[3] = toPixel(world, {half, -half});
    q.r = unit(p.color[0]);
    q.g = unit(p.color[1]);
    q.b = unit(p.color[2]);
    q.a = unit(p.color[3]);
    if (onScreen(q)) batch_.add(gl, q);
  }
}

}  // namespace web
