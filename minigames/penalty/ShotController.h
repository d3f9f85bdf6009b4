#pragma once
// The shot controller: the ball on its spot and the swipe that kicks it. One per scene, found
// with current().
//
// A touch that begins off the user interface starts a swipe. The kick starts once the finger's
// movement from where it went down points up the screen and is at least `minSwipePixels` long,
// and a ray of up to `maxRayDistance` from the camera through the finger hits a collider not
// tagged "Ball": then the kicker model (`kickerName`) leaves its parent, keeping its place, and
// cross-fades its kick clip. The finger may go on moving while the kicker runs up; the ball is
// struck when the clip reaches its `contactEvent` (the moment the foot meets the ball), from the
// whole swipe so far:
//   - direction: the swipe drawn from the ball's place on the screen, `reachGain` times as long,
//     points at the spot of the goal plane the shot is aimed at; so its angle aims left or right
//     and its length aims low or high (past the bar for an over-long swipe);
//   - speed: how fast the finger moved, in screen heights per second, from `slowSwipe` (the
//     ball at `minSpeed`) to `fastSwipe` (`maxSpeed`);
//   - bend: a swipe that bows to one side curls the ball, which starts out to that side and
//     comes back to the aim (a sideways force during the flight).
// A game controller's right stick (kit/CustomInput.h's "Penalty/AimX" and "AimY") flicked up
// from rest is the same swipe: the stick's throw is the finger's way from the ball, turned so that
// straight up points at the goal's middle 1.9 units up and reaches `stickReach` of the way there
// at full throw; its speed and its curve count as a finger's. The flick ends when the stick falls back
// from the furthest it went, and a next one needs the stick at rest first.
// While the finger moves, the aim line shows the path and the aim marker the point where the ball
// would cross the goal line (it stays there after the kick, until the next reset). The shot is a real Bullet flight
// from there on: the posts, the net, the keeper and the wall meet it where it really is.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "minigames/penalty/Flight.h"

namespace pitch {
class Animation;
class Rigidbody;
}  // namespace pitch

namespace minigames::penalty {

class AimLine;

// One planned or struck shot.
struct Shot {
  pitch::Vec3 from;      // ball centre at the strike
  pitch::Vec3 target;    // where it is aimed on the goal plane
  pitch::Vec3 velocity;  // launch velocity
  pitch::Vec3 curve;     // sideways acceleration during the free flight
  float speed = 0;       // horizontal speed asked for
};

class ShotController : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ShotController>& t);
  enum class Phase { Ready, Aiming, Struck };

  pitch::Ref<pitch::Rigidbody> ball;
  pitch::Ref<pitch::Transform> kickerRig;  // moved behind the ball at every reset
  std::string kickerName = "3D_shot";
  std::string kickerClip = "3D_shot";
  std::string contactEvent = "Mykick";  // event of the kick clip at the foot's contact
  pitch::Vec2 rangeMin{-3, -14};        // random reset: x and z of the ball
  pitch::Vec2 rangeMax{3, -11};
  float minSwipePixels = 11;
  float maxRayDistance = 100;
  float minSpeed = 13, maxSpeed = 30;        // units per second
  float slowSwipe = 0.6f, fastSwipe = 3.5f;  // screen heights per second
  float reachGain = 1.35f;
  float curveGain = 3.5f;  // sideways acceleration per unit of bend and of speed
  float maxCurve = 16;     // units per second squared
  float stickReach = 1;    // of the way to the goal's middle, 1.9 units up, at full throw
  pitch::Ref<AimLine> aimLine;
  pitch::Ref<pitch::Transform> aimMarker;

  // The scene's shot controller (the last one that woke), or null.
  static ShotController* current();

  // A new kick from a random place in the range, or from (x, z); both ready a new swipe.
  virtual void resetRandom();
  virtual void resetAt(float x, float z);
  // Where the ball was placed for this kick (not where it lies now).
  float ballX() const { return spot_.x; }
  float ballZ() const { return spot_.z; }
  pitch::Rigidbody* ballBody() const;
  float ballRadius() const;

  // The launch that sends the ball from its spot to `target` at `speed` with a sideways
  // acceleration `sideways` (positive to the kicker's right).
  Shot plan(pitch::Vec3 target, float speed, float sideways) const;
  // Kicks the ball now.
  void strike(const Shot& shot);
  // The shot a swipe from `from` to `to` over `seconds` (with `bend`, see swipeBend) gives.
  Shot planSwipe(pitch::Vec2 from, pitch::Vec2 to, float seconds, float bend) const;
  // Signed bow of a swipe: the largest sideways distance from the straight line between its ends,
  // over its length, positive to the right of the direction of the swipe.
  static float swipeBend(const std::vector<pitch::Vec2>& points);

  Phase phase() const { return phase_; }
  int shotCount() const { return shots_; }
  const Shot& lastShot() const { return last_; }
  FlightModel flightModel() const;
  // The goal line the controller aims at: a point and the normal toward the pitch.
  pitch::Vec3 goalPoint() const;
  pitch::Vec3 goalNormal() const;
  // The kicker's right along the goal line, seen from the ball.
  pitch::Vec3 kickerRight() const;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;

 protected:
  void placeBall(float x, float z);

 private:
  bool canStart(pitch::Vec2 at) const;
  void beginKick();
  void showAim(const Shot& shot);
  void showMarker(bool shown);
  Shot swipeShot() const;
  void followStick(float now);
  void aimStick();

  Phase phase_ = Phase::Ready;
  pitch::Vec3 spot_;
  int finger_ = -1;
  bool fingerUp_ = false;
  std::vector<pitch::Vec2> points_;
  std::vector<float> times_;
  enum class Stick { AtRest, Flicking, Spent };  // Spent: waits for the stick to come back to rest
  Stick stick_ = Stick::Spent;
  float stickPeak_ = 0, stickPixels_ = 0;
  pitch::Vec2 stickUp_{0, 1};  // the screen's way from the ball to the goal's middle
  pitch::Ref<pitch::Animation> kicker_;
  float contactTime_ = -1;
  int shots_ = 0;
  Shot last_;
  mutable std::vector<pitch::Vec3> path_;
};

}  // namespace minigames::penalty
