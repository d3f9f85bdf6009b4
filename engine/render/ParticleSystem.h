#pragma once
// Simple particle effects ("ParticleSystem"): dust trails, sparks, confetti. The simulation runs
// on the CPU in the after-frame phase on scaled time (so it follows emitters moved by the frame's
// scripts and animation, and a time scale of 0 freezes it); the renderer only reads particles().
//
// Particles are emitted at `rateOverTime` per second while the system plays and emission is on,
// from a disc of `shapeRadius` at the object, into a cone of `shapeAngle` degrees around its
// forward axis, at `startSpeed`; they live `startLifetime` seconds in world space, pulled down by
// `gravityModifier` times 9.81, and with `fadeOut` their colour's alpha falls to 0 over their
// life. A system that does not loop emits for `duration` seconds and stops being played once its
// last particle has died. stop() ends emission and lets the particles in flight live out their
// lives; stop(true) clears them too.
//
// Each system draws its randomness from its own generator (seeded by `randomSeed`, or by its
// object's identity when 0), so adding an effect never changes the game's own random sequence.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace pitch {

struct Particle {
  Vec3 position;  // world
  Vec3 velocity;
  float size = 1;
  Color color;
  float age = 0;  // seconds
  float lifetime = 1;
};

class ParticleSystem : public Component {
 public:
  static void reflect(pitch::TypeBuilder<ParticleSystem>& t);
  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 5;
  float startSpeed = 5;
  float startSize = 1;
  Color startColor = Color::white();
  float rateOverTime = 10;
  bool emissionEnabled = true;
  float gravityModifier = 0;
  float shapeAngle = 25;  // degrees
  float shapeRadius = 1;
  bool fadeOut = false;
  int maxParticles = 1000;
  int randomSeed = 0;

  // Starts, or goes on after pause(); a stopped system starts its duration over.
  void play();
  void pause();
  void stop(bool clear = false);
  void clear();
  // Emits `count` particles now, whether playing or not.
  void emit(int count);
  // True from play() until stop(), or until a non-looping system's particles have all died.
  bool isPlaying() const { return (playing_ && !paused_) || autoPlayPending_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const;
  // Playing, or particles still alive.
  bool isAlive() const { return isPlaying() || !particles_.empty(); }
  float time() const { return time_; }  // seconds into the current duration
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // What the renderer draws.
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances the simulation; called every frame after the frame's handlers and animation (a
  // system that was to play on awake starts first).
  void simulate(float dt);

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;

 private:
  float random01();
  void spawn();

  std::vector<Particle> particles_;
  RandomStream rng_;
  bool rngSeeded_ = false;
  float time_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the rate
  bool playing_ = false;
  bool paused_ = false;
  bool emitting_ = false;  // within the duration (or looping) since play()
  bool wasDisabled_ = false;
  bool autoPlayPending_ = false;
  bool commanded_ = false;  // played or stopped by code: playOnAwake no longer applies at awake
};

}  // namespace pitch
