#pragma once
// The match ball: possession (`owner`), the user's per-frame input snapshot, the choice of the
// controlled player and of the computer's chaser, dribbling at the owner's feet, the pass assist,
// its shadow and its contact sound. The ball itself never sets `owner`.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "kit/MatchBall.h"

namespace pitch {
class Rigidbody;
class SphereCollider;
class AudioSource;
}  // namespace pitch

namespace football {

class CoreGame;
class Joystick_Script;
class Player;

class Ball : public pitch::Component, public kit::MatchBall {
 public:
  static void reflect(pitch::TypeBuilder<Ball>& t);
  pitch::Ref<pitch::GameObject> owner;
  pitch::Ref<pitch::GameObject> inputPlayer;
  pitch::Ref<pitch::GameObject> lastInputPlayer;
  pitch::Ref<pitch::Transform> shadowBall;
  pitch::Ref<pitch::Transform> blobPlayerSelected;
  float timeToSelectAgain = 0;
  pitch::Ref<pitch::GameObject> lastCandidatePlayer;
  float fHorizontal = 0;
  float fVertical = 0;
  bool bPassButton = false;
  bool bShootButton = false;
  bool pressiPhoneShootButton = false;
  bool pressiPhonePassButton = false;
  bool pressiPhoneShootButtonEnded = false;
  pitch::Ref<Joystick_Script> joystick;
  pitch::Ref<CoreGame> coreGame;
  pitch::Ref<pitch::GameObject> kickDust;  // effect template: a puff of turf where the ball is struck
  float timeShootButtonPressed = 0;
  bool isPassing = false;
  pitch::Ref<pitch::Transform> passingDest;
  pitch::Ref<pitch::GameObject> playerPressing;
  int32_t clientID = 0;

  // The match's first kick-off has been kicked (the ball left its taker), or there was none.
  bool kickOffPlayed() const { return kickOffPlayed_; }

  // How long the current owner has had the ball, in physics time; 0 for an owner who took it
  // during this step, or for no owner.
  float ownerHeldFor() const { return owner && owner.get() == heldBy_.get() ? heldFor_ : 0; }

  pitch::Rigidbody* body();
  pitch::Ref<pitch::GameObject>& possessor() override { return owner; }
  pitch::Rigidbody* ballBody() override { return body(); }

  void awake() override;
  void start() override;
  // The puff of turf of a pass or shot, where the ball lies.
  void KickDust();

  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onCollisionEnter(const pitch::Collision& c) override;

 private:
  void selectControlledPlayer();
  pitch::GameObject* keptControl() const;
  bool kickOffTakerHasIt() const;
  void selectChaser();
  float distanceTo(const pitch::GameObject* player) const;
  pitch::Vec3 keepOffScenery(pitch::Vec3 from, pitch::Vec3 to);

  // The Player of each entry of the controller's two lists, looked up once per list change.
  struct Entry {
    pitch::Ref<pitch::GameObject> object;
    pitch::Ref<Player> player;
  };
  const std::vector<Entry>& entries(const std::vector<pitch::Ref<pitch::GameObject>>& list, std::vector<Entry>& cache);

  pitch::Ref<pitch::Rigidbody> body_;
  pitch::Ref<pitch::GameObject> heldBy_;  // the owner ownerHeldFor() counts for
  float heldFor_ = 0;
  bool kickOffPlayed_ = false;
  std::vector<Entry> localCache_, visitCache_;
  std::vector<pitch::RaycastHit> sceneryHits_;  // kept between steps: no allocation per step
};

}  // namespace football
