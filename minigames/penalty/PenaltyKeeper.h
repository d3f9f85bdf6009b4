#pragma once
// The kit goalkeeper. It reads every struck shot: after its reaction time it predicts where the
// ball will cross its line (its ball-target point, off by an error that shrinks with its level)
// and, once the ball will get there within the dive clip's length, it reacts. A ball close to
// its middle gets the "save center" state; otherwise it plays "save" while its `backCam` object
// is active, and no dive state otherwise (a game mode then moves it by other means). When its
// KeeperRootMotion allows it (or it has none) the reaction also moves it: a step and a jump for a
// central ball, a dive for a wide one, pushing off sideways, rising for a high ball and laying
// the body toward the ball within its reach.
//
// Its body is real: kinematic colliders on its bones (the torso, named "model_R_000_GK", the legs
// and both gloves, made when it starts) meet the ball in the physics world, so it saves what its
// pose and its dive actually reach; a glove takes a slow ball and parries a fast one.
//
// The level (0..3) sets the reaction time, the error of the read, the push-off, the jump, the
// dive's speed and the fastest ball it can hold.
//
// Placed on a trigger volume named "alertCube" with a `playerkeeper`, it instead starts the
// "save" state on that keeper's animator at `alertStart` when the ball enters the volume.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch {
class Animator;
class Rigidbody;
}  // namespace pitch

namespace minigames::penalty {

struct KeeperLevel {
  float reaction;    // seconds from the strike to the read
  float error;       // metres the read may be off, at most, sideways
  float stepReach;   // metres of sideways push-off in a dive
  float jump;        // metres it can rise
  float diveTime;    // seconds from the push-off to full stretch
  float catchSpeed;  // fastest ball a glove holds, units per second
};
const KeeperLevel& keeperLevel(int level);

class KeeperHitbox;

class PenaltyKeeper : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<PenaltyKeeper>& t);
  pitch::Ref<pitch::GameObject> backCam;
  pitch::Ref<pitch::GameObject> playerkeeper;
  std::string diveState = "save";
  std::string centerState = "save center";
  float centerZone = 0.1f;  // sideways distance to the ball's target over the goal's half-width
  float handReach = 2.05f;  // soles to gloves with the arms up, at a figure height of 1.8
  float diveLength = 1.0f;  // seconds, when the animator has no "save" state to measure
  float alertStart = 0.0135269f;
  int hitboxLayer = 9;
  int level = 0;

  void setLevel(int l);
  // Back on its spot, standing, waiting for the next shot.
  void reset();
  // Where it reads the ball will cross its line.
  pitch::Transform* ballTarget() const;
  bool reacted() const { return reacted_; }
  bool diving() const { return diving_; }

  void onBallTouch(const KeeperHitbox& box, const pitch::Collision& c);

  void start() override;
  void fixedUpdate() override;
  void onTriggerEnter(pitch::Collider* other) override;
  void onDestroy() override;

 private:
  bool helper() const;
  bool mayMove() const;
  pitch::Animator* animator() const;
  void buildHitboxes();
  void read();
  void react(float timeLeft);
  void play(const std::string& state, float timeLeft);

  pitch::Ref<pitch::Transform> target_;
  pitch::Vec3 home_;
  pitch::Quat homeRotation_;
  bool homed_ = false;
  int seenShot_ = -1;
  bool reading_ = false, reacted_ = false, diving_ = false;
  float clock_ = 0;  // game seconds since the strike
  float reactAt_ = 0, arriveAt_ = 0;
  pitch::Vec3 diveFrom_, diveShift_;
  pitch::Quat rollFrom_, rollTo_;
  float diveClock_ = 0;
};

// On each collider of the keeper's body: hands the ball's contacts to the keeper.
class KeeperHitbox : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<KeeperHitbox>& t);
  pitch::Ref<PenaltyKeeper> keeper;
  bool glove = false;
  void onCollisionEnter(const pitch::Collision& c) override;
};

// Whether the keeper's reaction may move it (a dive or a step), or only pose it.
class KeeperRootMotion : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<KeeperRootMotion>& t);
  bool shouldMove = false;
};

}  // namespace minigames::penalty
