/*
 * Turns a plist into a ParticleConfig and simulates the particles it describes. create() parses
 * the file, finds the texture relative to its folder and hands the settings to createWithConfig(),
 * which schedules update(). From then on update() emits what the elapsed time has earned, stops
 * when the duration is up, then ages and moves the living particles, the new ones included. A
 * system starts active, so resetSystem() is needed just to start over.
 */
#include "engine/particle/ParticleSystem.h"

#include <cmath>
#include <filesystem>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/sprite/PlistReader.h"
#include "engine/sprite/TextureCache.h"

namespace eng {
namespace {
constexpr float kPi = 3.14159265358979323846f;
constexpr long kParticleSeed = 20150401;  // fixed: effects look the same on every run

// Reads a setting stored as a number or as text. Text counts by its leading number, so "12.5px"
// gives 12.5, while "abc" or another type gives the fallback.
float number(const nlohmann::json& dict, const char* key, float fallback) {
  const auto found = dict.find(key);
  if (found == dict.end()) return fallback;
  if (found->is_number()) return found->get<float>();
  if (found->is_string()) {
    const std::string text = found->get<std::string>();
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str()) return value;
  }
  return fallback;
}

ParticleConfig configFrom(const nlohmann::json& d) {
  ParticleConfig c;
  c.textureFileName = d.value("textureFileName", "");
  c.maxParticles = static_cast<int>(number(d, "maxParticles", 100.0f));
  c.duration = number(d, "duration", -1);
  c.emissionRate = number(d, "emissionRate", 10);
  c.lifespan = number(d, "particleLifespan", 1);
  c.lifespanVariance = number(d, "particleLifespanVariance", 0);
  c.angle = number(d, "angle", 90);
  c.angleVariance = number(d, "angleVariance", 0);
  c.speed = number(d, "speed", 0);
  c.speedVariance = number(d, "speedVariance", 0);
  c.gravity = {number(d, "gravityx", 0), number(d, "gravityy", 0)};
  c.sourcePositionVariance = {number(d, "sourcePositionVariancex", 0), number(d, "sourcePositionVariancey", 0)};
  c.startSize = number(d, "startParticleSize", 10);
  c.startSizeVariance = number(d, "startParticleSizeVariance", 0);
  c.finishSize = number(d, "finishParticleSize", c.startSize);
  const char* channels[4] = {"Red", "Green", "Blue", "Alpha"};
  for (int i = 0; i < 4; ++i) {
    c.startColor[i] = number(d, ("startColor" + std::string(channels[i])).c_str(), 1);
    c.finishColor[i] = number(d, ("finishColor" + std::string(channels[i])).c_str(), i == 3 ? 0.0f : 1.0f);
  }
  c.rotationStart = number(d, "rotationStart", 0);
  c.rotationEnd = number(d, "rotationEnd", 0);
  return c;
}

}  // namespace

ParticleSystem::ParticleSystem() { random_.seed(kParticleSeed); }

std::shared_ptr<ParticleSystem> ParticleSystem::create(const std::string& plistName) {
  const std::string path = FileUtils::shared().fullPathForFilename(plistName);
  const auto text = path.empty() ? std::nullopt : FileUtils::readWholeFile(path);
  if (!text) {
    log("particle file not found: %s", plistName.c_str());
    return nullptr;
  }
  std::string error;
  const auto plist = parsePlist(*text, error);
  if (!plist || !plist->is_object()) {
    log("particle file %s is malformed: %s", path.c_str(), error.c_str());
    return nullptr;
  }
  const ParticleConfig config = configFrom(*plist);
  const std::string texturePath =
      std::filesystem::absolute(std::filesystem::path(path).parent_path() / config.textureFileName).string();
  auto texture = config.textureFileName.empty() ? nullptr : TextureCache::shared().addImage(texturePath);
  if (!texture) {
    log("particle file %s: texture '%s' missing", path.c_str(), config.textureFileName.c_str());
    return nullptr;
  }
  auto system = createWithConfig(config);
  system->texture_ = std::move(texture);
  return system;
}

std::shared_ptr<ParticleSystem> ParticleSystem::createWithConfig(const ParticleConfig& config) {
  auto system = std::make_shared<ParticleSystem>();
  system->config_ = config;
  // A negative maximum cast to size_t would ask for an enormous reserve, hence the floor at 0.
  system->particles_.reserve(static_cast<size_t>(std::max(0, config.maxParticles)));
  system->scheduleUpdate();
  return system;
}

void ParticleSystem::onEnter() { Node::onEnter(); }

// Living particles vanish at once, but the generator is not reseeded, so a second run draws on
// from where the first left off.
void ParticleSystem::resetSystem() {
  active_ = true;
  elapsed_ = 0;
  emitCounter_ = 0;
  particles_.clear();
}

void ParticleSystem::stopSystem() {
  active_ = false;
  emitCounter_ = 0;
}

// A draw of 0.5 gives the base itself; base 90, variance 10 and a draw of 0.75 give 95.
float ParticleSystem::vary(float base, float variance) { return base + variance * (random_.uniform() * 2.0f - 1.0f); }

// The order of the vary() calls decides which draw goes to which property; moving or adding one
// changes how existing effects look.
void ParticleSystem::emit() {
  Particle p;
  p.position = {getPosition().x + vary(0, config_.sourcePositionVariance.x),
                getPosition().y + vary(0, config_.sourcePositionVariance.y)};
  const float radians = vary(config_.angle, config_.angleVariance) * kPi / 180.0f;
  const float speed = vary(config_.speed, config_.speedVariance);
  p.velocity = {std::cos(radians) * speed, std::sin(radians) * speed};
  p.timeToLive = std::max(0.0f, vary(config_.lifespan, config_.lifespanVariance));
  // Stands in for a zero lifetime in the divisions below; such a particle is dropped later in the
  // same update().
  const float life = p.timeToLive > 0 ? p.timeToLive : 1;
  p.size = std::max(0.0f, vary(config_.startSize, config_.startSizeVariance));
  // Measured from the varied size, so the particle still heads for finishSize: from 20 to 10 over
  // 2 seconds is -5 a second.
  p.sizeDelta = (config_.finishSize - p.size) / life;
  for (int i = 0; i < 4; ++i) {
    p.color[i] = config_.startColor[i];
    p.colorDelta[i] = (config_.finishColor[i] - config_.startColor[i]) / life;
  }
  p.rotation = config_.rotationStart;
  p.rotationDelta = (config_.rotationEnd - config_.rotationStart) / life;
  particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
  if (active_) {
    elapsed_ += dt;
    if (config_.emissionRate > 0) {
      const double gap = 1.0 / config_.emissionRate;
      emitCounter_ += dt;
      // At 10 a second the gap is 0.1, so a dt of 0.25 emits 2 and carries about 0.05 over to the
      // next frame.
      while (emitCounter_ >= gap && static_cast<int>(particles_.size()) < config_.maxParticles) {
        emit();
        emitCounter_ -= gap;
      }
      // When full, the unspent time is dropped; kept, it would burst out as soon as particles
      // died.
      if (static_cast<int>(particles_.size()) >= config_.maxParticles) emitCounter_ = 0;
    }
    if (config_.duration >= 0 && elapsed_ >= config_.duration) stopSystem();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive <= 0) {
      // The last particle fills the hole, and i stays put so that it gets its own step. This is
      // quick but doesn't keep the particles in order of emission.
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity = p.velocity + config_.gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
    for (int c = 0; c < 4; ++c) p.color[c] = std::clamp(p.color[c] + p.colorDelta[c] * dt, 0.0f, 1.0f);
    p.rotation += p.rotationDelta * dt;
    ++i;
  }
  // Comes last because the parent may hold the last reference to this system.
  if (!active_ && autoRemove_ && particles_.empty()) removeFromParent();
}

}  // namespace eng
