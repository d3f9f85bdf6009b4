#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace pitch {

void ParticleSystem::reflect([[maybe_unused]] TypeBuilder<ParticleSystem>& t) {
  t.field("duration", &ParticleSystem::duration);
  t.field("loop", &ParticleSystem::loop);
  t.field("playOnAwake", &ParticleSystem::playOnAwake);
  t.field("startLifetime", &ParticleSystem::startLifetime);
  t.field("startSpeed", &ParticleSystem::startSpeed);
  t.field("startSize", &ParticleSystem::startSize);
  t.field("startColor", &ParticleSystem::startColor);
  t.field("rateOverTime", &ParticleSystem::rateOverTime);
  t.field("emissionEnabled", &ParticleSystem::emissionEnabled);
  t.field("gravityModifier", &ParticleSystem::gravityModifier);
  t.field("shapeAngle", &ParticleSystem::shapeAngle);
  t.field("shapeRadius", &ParticleSystem::shapeRadius);
  t.field("fadeOut", &ParticleSystem::fadeOut);
  t.field("maxParticles", &ParticleSystem::maxParticles);
  t.field("randomSeed", &ParticleSystem::randomSeed);
}

namespace {
constexpr float kGravity = 9.81f;
// A long frame must not emit a flood; past this many seconds of emission per step the rest is
// dropped (the frame time is already capped by the clock, this guards direct callers).
constexpr float kMaxEmitSeconds = 1.0f;
}  // namespace

float ParticleSystem::random01() {
  if (!rngSeeded_) {
    rng_.reseed(randomSeed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(randomSeed))
                                : (static_cast<uint64_t>(id().index) << 20) ^ 0x9E3779B97F4A7C15ull);
    rngSeeded_ = true;
  }
  return rng_.value();
}

// Playing on awake is a promise kept at the next simulation step, and only when no script has
// played or stopped the system yet: a keeper that stops its dust while the scene wakes has the
// last word whichever of the two wakes first. Until then the system already reads as playing.
void ParticleSystem::awake() { autoPlayPending_ = playOnAwake && !commanded_; }

void ParticleSystem::onEnable() {
  // Re-activating an effect replays it, as the first activation did.
  if (wasDisabled_ && playOnAwake) autoPlayPending_ = true;
  wasDisabled_ = false;
}

void ParticleSystem::onDisable() { wasDisabled_ = true; }

void ParticleSystem::play() {
  autoPlayPending_ = false;
  commanded_ = true;
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  emitDebt_ = 0;
  const float expected = std::ceil(std::max(0.0f, rateOverTime) * std::max(0.0f, startLifetime)) + 1;
  particles_.reserve(static_cast<size_t>(std::clamp(expected, 0.0f, static_cast<float>(std::max(0, maxParticles)))));
}

void ParticleSystem::pause() {
  if (autoPlayPending_) play();
  if (playing_) paused_ = true;
}

void ParticleSystem::stop(bool clearParticles) {
  autoPlayPending_ = false;
  commanded_ = true;
  playing_ = false;
  paused_ = false;
  emitting_ = false;
  emitDebt_ = 0;
  if (clearParticles) clear();
}

void ParticleSystem::clear() { particles_.clear(); }

bool ParticleSystem::isEmitting() const { return isPlaying() && emitting_ && emissionEnabled; }

void ParticleSystem::spawn() {
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  const Transform* t = transform();
  // A point on the disc and a direction in the cone, both around the local forward axis.
  const float ring = random01() * 2 * kPi, r = shapeRadius * std::sqrt(random01());
  const float tilt = std::clamp(shapeAngle, 0.0f, 90.0f) * kDeg2Rad * std::sqrt(random01());
  const float turn = random01() * 2 * kPi;
  const Vec3 offset{std::cos(ring) * r, std::sin(ring) * r, 0};
  const Vec3 dir{std::sin(tilt) * std::cos(turn), std::sin(tilt) * std::sin(turn), std::cos(tilt)};
  Particle p;
  p.position = t->transformPoint(offset);
  p.velocity = t->transformDirection(dir) * startSpeed;
  p.size = startSize;
  p.color = startColor;
  p.lifetime = std::max(1e-4f, startLifetime);
  particles_.push_back(p);
}

void ParticleSystem::emit(int count) {
  for (int i = 0; i < count; ++i) spawn();
}

void ParticleSystem::simulate(float dt) {
  if (paused_ || !(dt > 0)) return;
  // Age and move what is alive; the dead are swapped out (order does not matter to the drawing).
  const Vec3 pull = Vec3::down() * (kGravity * gravityModifier * dt);
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.velocity += pull;
    p.position += p.velocity * dt;
    if (fadeOut) p.color.a = startColor.a * (1 - p.age / p.lifetime);
    ++i;
  }
  if (!playing_) return;
  float emitTime = emitting_ ? std::min(dt, kMaxEmitSeconds) : 0.0f;
  if (emitting_ && !loop) {
    emitTime = std::min(emitTime, std::max(0.0f, duration - time_));
    if (time_ + dt >= duration) emitting_ = false;
  }
  time_ += dt;
  if (loop && duration > 0 && time_ >= duration) time_ = std::fmod(time_, duration);
  if (emitTime > 0 && emissionEnabled && rateOverTime > 0) {
    emitDebt_ += rateOverTime * emitTime;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    emit(n);
  }
  if (!emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::lateUpdate() {
  if (autoPlayPending_) play();
  simulate(Time::deltaTime());
}

}  // namespace pitch
