#pragma once
// The goal judge: decides, once per kick, whether the struck ball is a goal, and where it went.
//
// It sits on the goal: its origin is the middle of the goal line on the grass and its forward
// axis points out of the goal toward the pitch. A shot is a goal when the whole ball crosses the
// line between the posts and under the bar (a save that spills over the line still counts);
// crossing the line outside the frame is wide or over at once. Any other shot is decided when the
// ball comes to rest, runs back far from the goal, or the shot has lasted `timeout` seconds; it is
// then a save when the keeper touched it, a post when the woodwork did last, blocked when the wall
// did, otherwise stopped. The end-of-shot event fires exactly once per kick, after the outcome is
// known, and again only after reset().

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace pitch {
class Rigidbody;
}

namespace minigames::penalty {

// Where a goal crossed the line, from the kicker's side of the goal; None for a miss.
enum class Area { None, BottomLeft, BottomCenter, BottomRight, TopLeft, TopCenter, TopRight };
enum class Outcome { Pending, Goal, Saved, Wide, Over, Post, Blocked, Stopped };
const char* outcomeName(Outcome o);

// What the struck ball touched last, as the ball reports it.
enum class Touch { None, Keeper, Woodwork, Wall };

class GoalJudge : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<GoalJudge>& t);
  using Listener = std::function<void(bool isGoal, Area area)>;

  pitch::Ref<pitch::Rigidbody> ball;  // empty: the shot controller's ball
  float halfWidth = 3.66f;            // goal mouth, inner faces of the posts
  float height = 2.44f;               // underside of the bar
  float stopSpeed = 0.35f;            // units per second under which the ball counts as resting
  float stopTime = 0.4f;              // seconds it must rest
  float timeout = 6;                  // seconds after the strike at which the kick is decided anyway
  float farDistance = 24;             // distance in front of the goal line at which a ball is gone

  // The scene's judge (the last one that woke), or null.
  static GoalJudge* current();

  // Called once with every decision until unsubscribed.
  int subscribe(Listener listener);
  void unsubscribe(int id);

  // Ready for the next kick: nothing decided, no touches noted.
  void reset();
  // A touch of the struck ball; the last one decides what a miss was.
  void noteTouch(Touch touch);

  Outcome outcome() const { return outcome_; }
  Area area() const { return area_; }
  bool decided() const { return outcome_ != Outcome::Pending; }
  bool keeperTouched() const { return keeperTouched_; }
  int decisions() const { return decisions_; }

  // The goal line in world space: a point on it, the normal out toward the pitch, and the
  // direction to the kicker's right along it.
  pitch::Vec3 linePoint() const;
  pitch::Vec3 lineNormal() const;
  pitch::Vec3 kickerRight() const;

  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  pitch::Rigidbody* body() const;
  void decide(Outcome o, Area a);
  Area areaOf(pitch::Vec3 world) const;

  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  Outcome outcome_ = Outcome::Pending;
  Area area_ = Area::None;
  Touch lastTouch_ = Touch::None;
  bool keeperTouched_ = false;
  bool watching_ = false;  // a shot is in the air for this judge
  int seenShot_ = -1;
  pitch::Vec3 previous_;
  float shotTime_ = 0, restTime_ = 0;
  int decisions_ = 0;
};

}  // namespace minigames::penalty
