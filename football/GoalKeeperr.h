#pragma once
// A goalkeeper of either side ("GoalKeeper" for the user's, "GoalKeeper_Opponent" for the
// computer's). Keepers are never steered by the user: each guards its home spot facing the ball,
// comes out for a loose ball or an attacker in reach, catches at three heights, dives when its
// child volume (GoalKeeperJumper) says so, and throws the ball out by hand. Like the outfield
// players it moves by setting its position; the ball it holds is kinematic and sits at its hand.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "kit/MatchBall.h"

namespace pitch {
class Animation;
class AudioSource;
class CapsuleCollider;
class ParticleSystem;
class Rigidbody;
}  // namespace pitch

namespace football {

class Ball;
class CoreGame;
class Goal;

class GoalKeeperr : public pitch::Component, public kit::MatchKeeper {
 public:
  pitch::Vec3 startSpot() const override { return initial_Position; }
  static void reflect(pitch::TypeBuilder<GoalKeeperr>& t);
  enum class GoalKeeper_State : int32_t {
    RESTING = 0,
    GO_ORIGIN_GOALKEEPER = 1,
    STOLE_BALL = 2,
    GET_BALL = 3,
    GET_BALL_DOWN = 4,
    GET_BALL_UP = 5,
    UP_WITH_BALL = 6,
    PASS_HAND = 7,
    SAQUE_PUERTA = 8,
    JUMP_LEFT = 9,
    JUMP_RIGHT = 10,
    JUMP_LEFT_RASO = 11,
    JUMP_RIGHT_RASO = 12,
  };

  std::string hitGround;  // clip names
  std::string kick;
  float accelerationValue = 3;
  pitch::Ref<pitch::GameObject> candidatePlayer;
  std::string Name;
  GoalKeeper_State state = GoalKeeper_State::RESTING;
  bool despeje = false;
  pitch::Ref<Goal> goal;
  pitch::Ref<pitch::Transform> centro_campo;
  pitch::Ref<football::Ball> Ball;
  pitch::Vec3 initial_Position;
  pitch::Ref<pitch::Transform> hand_bone;
  float timeToSacar = 1;
  pitch::Ref<pitch::CapsuleCollider> capsuleCollider;
  pitch::Ref<pitch::Transform> headTransform;
  float currentAcceleration = 0;
  pitch::Ref<pitch::ParticleSystem> smoke;
  float radiusCapsule = 0;
  pitch::Quat initialRotation;
  pitch::Ref<CoreGame> coreGame;
  float altura = 0;
  float distanceToJump = 0;
  std::vector<pitch::Ref<pitch::GameObject>> players;
  std::vector<pitch::Ref<pitch::GameObject>> oponents;

  // ---- operations
  GoalKeeper_State GetState() const { return state; }
  void SetState(GoalKeeper_State s) { state = s; }
  // Turns toward a world point, losing speed in the turn: a quarter of the angle, times the frame
  // time, times 25 degrees.
  void TurnControlPlayer(pitch::Vec3 target);
  void SelectWalkOrPlay(float result);
  // Picks the hand-pass receiver, hands it the ball for the rest of the frame and returns its
  // position.
  pitch::Vec3 SetPlayerToPassWithHand();
  void _eventHitGround();
  static pitch::Transform* SearchHierarchyForBone(pitch::Transform* current, std::string_view name);

  bool isDiving() const;
  bool isLocalKeeper() const;  // tagged "GoalKeeper"
  // Difficulty table: advance speed while coming out, and the sideways reach of a dive.
  float advanceSpeed() const;
  float diveReach() const;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onCollisionEnter(const pitch::Collision& c) override;
  void onCollisionStay(const pitch::Collision& c) override;

 private:
  void updateState();
  void capsuleUpright();
  void capsuleLying(bool low);
  void faceFlat(pitch::Vec3 point);
  void moveForward(float distance);
  void startSmoke();
  void stopSmoke();
  void playSound(const std::string& clip);
  void play(std::string_view clip);
  bool isPlaying(std::string_view clip);
  float normalizedTime(std::string_view clip);
  void holdBall(pitch::Vec3 position, pitch::Quat rotation, bool setOwner);
  // The catch of a ball touching the keeper; true when it played the contact sound.
  bool tryCatch(const pitch::Collision& c);
  pitch::Animation* anim();
  pitch::Rigidbody* ballBody();
  CoreGame* controller();

  pitch::Ref<pitch::Animation> anim_;
  pitch::Ref<pitch::AudioSource> audio_;
  pitch::Vec3 capsuleCenter_ = {0, 0.91f, 0};  // the upright pose, as the prefab sets it
};

}  // namespace football
