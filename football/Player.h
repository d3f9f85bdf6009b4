#pragma once
// An outfield footballer of either side; the scene object's tag says which ("PlayerTeam1" for
// the user's side, "OponentTeam" for the computer's). The ball's `inputPlayer` is steered through
// the ball's input snapshot; everyone else runs the state machine below. Players move by setting
// their position (kinematic capsules) and launch the ball at fixed points of their clips.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace pitch {
class Animation;
struct AnimationState;
class AudioSource;
class CapsuleCollider;
}  // namespace pitch

namespace football {

class Ball;
class CoreGame;
class GoalKeeperr;

class Player : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Player>& t);
  enum class Player_State : int32_t {
    PREPARE_TO_KICK_OFF = 0,
    KICK_OFFER = 1,
    RESTING = 2,
    GO_ORIGIN = 3,
    CONTROLLING = 4,
    PASSING = 5,
    SHOOTING = 6,
    MOVE_AUTOMATIC = 7,
    ONE_STEP_BACK = 8,
    STOLE_BALL = 9,
    OPONENT_ATTACK = 10,
    PICK_BALL = 11,
    CHANGE_DIRECTION = 12,
    SAQUE_BANDA = 13,
    SAQUE_CORNER = 14,
    TACKLE = 15,
    WAITING_FOR_PASS = 16,
    CELEBRATION = 17,
    SAD = 18,
  };
  enum class TypePlayer : int32_t { DEFENDER = 0, MIDDLER = 1, ATTACKER = 2 };

  pitch::Ref<pitch::GameObject> core;
  float accelerationValue = 3;
  std::string skid;  // clip names
  std::string Appriciate;
  std::string pass_sound;
  std::string Name;
  TypePlayer type = TypePlayer::DEFENDER;
  float Speed = 0;
  pitch::Ref<football::Ball> Ball;
  std::vector<pitch::Ref<pitch::GameObject>> players;
  std::vector<pitch::Ref<pitch::GameObject>> oponents;
  pitch::Vec3 initialPosition;
  pitch::Vec3 originalPosition;
  float inputSteer = 0;
  pitch::Ref<pitch::Transform> goalPosition;
  pitch::Ref<pitch::Transform> headTransform;
  bool temporallyUnselectable = false;
  float timeToBeSelectable = 1;
  float maxDistanceFromPosition = 20;
  float randomDistanceToShoot = 0;
  float originalCapsuleHeight = 0;
  Player_State state = Player_State::PREPARE_TO_KICK_OFF;
  Player_State prevState = Player_State::PREPARE_TO_KICK_OFF;
  float timeToRemove = 3;
  float timeToPass = 1;
  pitch::Ref<pitch::Transform> hand_bone;
  pitch::Ref<CoreGame> coreGame;
  pitch::Quat initialRotation;
  float stamina = 1;
  float currentAcceleration = 0;
  float radiusCapsule = 0;
  pitch::Ref<pitch::CapsuleCollider> capsuleCollider;
  float periodTimeToFinishWaitForPass = 10;
  float timeToFinishWaitForPass = 1.5f;
  float altura = 0;
  float speedOfOponentAttack = 0;
  float speedOfOponent = 0;
  pitch::Vec3 dirGeneral;
  float periodTimeToWaitStole = 3;
  float timeToWaitStole = 0;
  pitch::Ref<GoalKeeperr> goalKeeperOponent;

  // ---- operations
  Player_State GetState() const { return state; }
  void SetState(Player_State s) {
    prevState = state;
    state = s;
  }
  // Clip events (PlayerBallActions.cpp).
  void _eventPass();
  void _eventShoot();
  void _eventTackle();
  void TurnControlPlayer(pitch::Vec3 target);
  void Reposo();
  void SelectWalkOrPlay(float result);
  bool SomeoneInFront(const std::vector<pitch::Ref<pitch::GameObject>>& team_players) const;
  void Case_Controlling();
  void Case_Oponent_Attack();
  static pitch::Transform* SearchHierarchyForBone(pitch::Transform* current, std::string_view name);

  bool isLocal() const;  // tagged "PlayerTeam1"
  bool ownsBall() const;

  // The selectability mark a player puts on himself when he kicks (a pass, a shot, the kick-off)
  // keeps him from taking his own ball back at once. Once the kick is played out it need not keep
  // him from the user's control: the ball lifts it when it gives him the control. A mark anyone
  // else writes (a line, a restart) is not his kick's and stays.
  void markOwnKick(float seconds);
  bool markedByOwnKickOnly() const;
  void liftOwnKickMark();

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onCollisionEnter(const pitch::Collision& c) override;
  void onCollisionStay(const pitch::Collision& c) override;

 private:
  void touchBall(const pitch::Collision& c, bool freshTouch);
  bool mayTakeBall(bool freshTouch) const;
  void kicked();
  void updateState();
  void caseMoveAutomatic();
  void caseStoleBall();
  void restoreCapsule();
  void faceHorizontally(pitch::Vec3 point);
  void moveForward(float distance);
  void playSound(const std::string& clip);
  pitch::Animation* anim();
  pitch::AudioSource* audio();
  pitch::Vec3 keeperHome() const;

  pitch::Ref<pitch::Animation> anim_;
  pitch::Ref<pitch::AudioSource> audio_;
  pitch::AnimationState* running_ = nullptr;  // lives as long as the Animation component
  bool ownKick_ = false;                      // the selectability mark is this player's own kick's
  float ownKickLeft_ = 0;                     // what timeToBeSelectable holds while it is
  pitch::Vec3 keeperHome_;                    // the computer keeper's home spot, when no GoalKeeperr is found
  bool haveKeeperHome_ = false;

  // The head's turn toward the ball, owed to the head until something reads it. Nothing in a
  // headless match ever does, so the skeleton under the head is not rebuilt for it there; a
  // drawn figure reads its head in the same frame, from the same pose and target as an
  // immediate turn would have used. A newer turn replaces an unread one: the turn depends only
  // on the target and on the bones above the head, never on the head's previous rotation.
  struct HeadLook final : pitch::PoseSource {
    HeadLook() = default;
    HeadLook(const HeadLook&) = delete;
    HeadLook& operator=(const HeadLook&) = delete;
    ~HeadLook() {
      if (pitch::Transform* h = head.get()) h->dropPose(this);
    }
    void owe(pitch::Transform& bone, pitch::Vec3 target, pitch::Quat offset);
    void settle();
    void settlePose(pitch::Transform& bone, uint32_t slot) override;

    pitch::Ref<pitch::Transform> head;
    pitch::Vec3 target;
    pitch::Quat offset;
  };
  HeadLook headLook_;
};

}  // namespace football
