#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Random48.h"
#include "engine/scene/Node.h"
#include "engine/sprite/Texture.h"

namespace eng {

// What a particle file sets (see the asset format notes in engine/README.md).
struct ParticleConfig {
  std::string textureFileName;
  int maxParticles = 100;
  float duration = -1;  // -1 = until stopped
  float emissionRate = 10;
  float lifespan = 1, lifespanVariance = 0;
  float angle = 90, angleVariance = 0;
  float speed = 0, speedVariance = 0;
  Vec2 gravity;
  Vec2 sourcePositionVariance;
  float startSize = 10, startSizeVariance = 0, finishSize = 10;
  float startColor[4] = {1, 1, 1, 1};
  float finishColor[4] = {1, 1, 1, 0};
  float rotationStart = 0, rotationEnd = 0;
};

struct Particle {
  Vec2 position;  // in the particle system's parent space: emitted particles stay where they were let go
  Vec2 velocity;
  float size = 0, sizeDelta = 0;
  float color[4] = {1, 1, 1, 1};
  float colorDelta[4] = {0, 0, 0, 0};
  float rotation = 0, rotationDelta = 0;
  float timeToLive = 0;
};

// A particle effect from a plist file, simulated every frame while in the running scene. It
// draws from its own random generator, so it never disturbs the game's seeded draws.
class ParticleSystem : public Node {
 public:
  // nullptr when the file is missing or unreadable.
  static std::shared_ptr<ParticleSystem> create(const std::string& plistName);
  static std::shared_ptr<ParticleSystem> createWithConfig(const ParticleConfig& config);
  ParticleSystem();
  const char* kind() const override { return "particles"; }

  void resetSystem();  // starts (again) emitting
  void stopSystem();   // stops emitting; living particles fade out
  bool isActive() const { return active_; }
  // Remove the system from its parent once it has stopped and its last particle is gone.
  void setAutoRemoveOnFinish(bool remove) { autoRemove_ = remove; }

  const ParticleConfig& getConfig() const { return config_; }
  const std::vector<Particle>& getParticles() const { return particles_; }
  const std::shared_ptr<Texture>& getTexture() const { return texture_; }

  void update(float dt) override;
  void onEnter() override;

 private:
  void emit();
  float vary(float base, float variance);

  ParticleConfig config_;
  std::shared_ptr<Texture> texture_;
  std::vector<Particle> particles_;
  Random48 random_;
  bool active_ = true;
  bool autoRemove_ = false;
  double elapsed_ = 0;
  double emitCounter_ = 0;
};

}  // namespace eng
