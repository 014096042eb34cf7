#include "stages/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/label/Label.h"
#include "engine/particle/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

namespace desktop {

namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Color tint(const Look& look) { return SDL_Color{look.color.r, look.color.g, look.color.b, look.opacity}; }

uint8_t times(uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); }

// Menus and their buttons hand their look on, as their pictures are the button.
bool passesLookOn(const eng::Node& node) {
  return dynamic_cast<const eng::Menu*>(&node) || dynamic_cast<const eng::MenuItemImage*>(&node);
}

uint8_t unit(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// How many design points one local unit spans (the larger axis), for crisp text.
float pointsPerUnit(const eng::AffineTransform& t) {
  return std::max(std::hypot(t.a, t.b), std::hypot(t.c, t.d));
}

}  // namespace

Look Look::under(const Look& parent) const {
  return {{times(color.r, parent.color.r), times(color.g, parent.color.g), times(color.b, parent.color.b)},
          times(opacity, parent.opacity)};
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), labels_(renderer), batch_(renderer) {}

void SceneRenderer::draw(const eng::Node* root, const Viewport& viewport) {
  viewport_ = viewport;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (root) {
    const SDL_Rect clip{static_cast<int>(std::lround(viewport.left())), static_cast<int>(std::lround(viewport.top())),
                        static_cast<int>(std::lround(viewport.width())),
                        static_cast<int>(std::lround(viewport.height()))};
    SDL_RenderSetClipRect(renderer_, &clip);
    drawNode(*root, eng::AffineTransform::identity(), Look{});
    batch_.flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
  }
  labels_.endFrame();
  batch_.endFrame();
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

SDL_FPoint SceneRenderer::toPixel(const eng::AffineTransform& world, const eng::Vec2& local) const {
  const eng::Vec2 p = viewport_.toPixel(world.apply(local));
  return {p.x, p.y};
}

// Off the design area, or at coordinates no picture can have (a node at an infinite or NaN
// place, which SDL's software renderer does not survive): nothing to draw.
bool SceneRenderer::onScreen(const Quad& q) const {
  float x0 = q.corners[0].x, x1 = x0, y0 = q.corners[0].y, y1 = y0;
  for (const SDL_FPoint& c : q.corners) {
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
  const TextureStore::Picture picture = textures_.get(texture);
  if (!picture.texture || texture.getPixelsWide() <= 0 || texture.getPixelsHigh() <= 0) return;
  Quad q = contentQuad(world, sprite.getContentSize());
  const eng::Rect& r = frame->getPixelRect();
  const float w = static_cast<float>(texture.getPixelsWide()), h = static_cast<float>(texture.getPixelsHigh());
  q.u0 = r.minX() / w;
  q.u1 = r.maxX() / w;
  q.v0 = r.minY() / h;
  q.v1 = r.maxY() / h;
  if (sprite.isFlippedX()) std::swap(q.u0, q.u1);
  q.color = tint(look);
  if (onScreen(q)) batch_.add(picture.texture, q, !picture.opaque || look.opacity < 255);
}

void SceneRenderer::drawLabel(const eng::Label& label, const eng::AffineTransform& world, const Look& look) {
  if (look.opacity == 0) return;
  const eng::Size box = label.getContentSize();
  const float pixelsPerPoint = pointsPerUnit(world) * viewport_.scale();
  SDL_Texture* sdl = labels_.get(eng::TextLayout::styleOf(label), box, pixelsPerPoint);
  if (!sdl) return;
  // The picture covers the ink too, which hangs below the box for g, j, p and y.
  const eng::Rect picture = label.getPictureRect();
  Quad q = contentQuad(world.after(eng::AffineTransform{1, 0, 0, 1, picture.minX(), picture.minY()}), picture.size);
  q.color = tint(look);
  if (onScreen(q)) batch_.add(sdl, q);
}

void SceneRenderer::drawParticles(const eng::ParticleSystem& system, const eng::AffineTransform& parentWorld) {
  if (!system.getTexture()) return;
  SDL_Texture* sdl = textures_.get(*system.getTexture()).texture;
  if (!sdl) return;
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
    q.color = SDL_Color{unit(p.color[0]), unit(p.color[1]), unit(p.color[2]), unit(p.color[3])};
    if (onScreen(q)) batch_.add(sdl, q);
  }
}

}  // namespace desktop
