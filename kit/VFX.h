#pragma once
// Short-lived effects that remove themselves.
//
// VFX: each time it is enabled with beginCountdownOnEnable set and destroyAfterTime above 0, it
// asks PoolMaster to remove its object after that many seconds. When an ancestor's kit base
// component is disabled (the effect's holder is going away) ParentSuiciding detaches the effect,
// at the end of that frame, so it stays in the world where it was, and removes it after
// destroyAfterTime: a puff left by a player who leaves the scene finishes in place.
//
// ParticleVFX: the same for the first particle system among its object and descendants. Each
// time it is enabled it restarts that system (emission on, stopped, played) and takes the
// system's start lifetime as destroyAfterTime; ParentSuiciding switches the emission off first,
// so the particles in flight fade out.

#include "engine/core/Component.h"
#include "engine/render/RenderFields.h"
#include "kit/PoolMaster.h"

namespace pitch {
class ParticleSystem;
}

namespace kit {

class VFX : public Pooler {
 public:
  static void reflect(pitch::TypeBuilder<VFX>& t);
  // Starts an effect: a copy of `effect` (a template the scene keeps switched off) at `position`
  // with the template's rotation, switched on, so it plays and removes itself. Null when there is
  // no template.
  static pitch::GameObject* Play(const pitch::GameObject* effect, pitch::Vec3 position);
  float destroyAfterTime = 1;
  bool beginCountdownOnEnable = false;

  virtual void ParentSuiciding();
  void onEnable() override;

 protected:
  // Set once the effect has been told its holder is going: re-enabling it then (as the detach
  // does) must not start it over.
  bool suiciding_ = false;
};

class ParticleVFX : public VFX {
 public:
  static void reflect(pitch::TypeBuilder<ParticleVFX>& t);
  void ParentSuiciding() override;
  void onEnable() override;

 private:
  pitch::Ref<pitch::ParticleSystem> system_;
};

// Asks for its own object's removal after `time` seconds each time it is enabled.
class DestroyAfterTime : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<DestroyAfterTime>& t);
  float time = 0;
  void onEnable() override;
};

// Removes or hides its object at a chosen moment.
class SuicideOnStart : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<SuicideOnStart>& t);
  enum class Timing { OnCreate = 0, OnStart = 1, EveryFrame = 2, OnEnable = 3 };
  enum class Action { Destroy = 0, Disable = 1 };
  Timing timing = Timing::OnStart;
  Action action = Action::Destroy;

  void awake() override;
  void start() override;
  void update() override;
  void onEnable() override;

 private:
  void act();
};

}  // namespace kit

namespace pitch {
PITCH_NAMED_ENUM(kit::SuicideOnStart::Timing, {"OnCreate", 0}, {"OnStart", 1}, {"EveryFrame", 2}, {"OnEnable", 3});
PITCH_NAMED_ENUM(kit::SuicideOnStart::Action, {"Destroy", 0}, {"Disable", 1});
}  // namespace pitch
