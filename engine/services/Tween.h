#pragma once
// Value tweening: move an object to a position, or turn it to face a point, over a time with an
// easing curve, once or looping. Tweens are stepped by the TweenSystem in the frame's animate
// phase on scaled game time, so a time scale of 0 freezes them.
//
// Timing is exact: a tween made during frame N first advances in frame N + 1 (frame N's time had
// passed before it was asked for), and it lands exactly on its target in the frame where its
// elapsed time reaches `time`; its completion handler is called in that frame. A looping tween
// then starts over from its start value, carrying the time left over so the period stays `time`.
//
// Asking again for the same tween on an object (same kind, same target and arguments) while it
// runs keeps the running one, so game code may ask every frame; a different move replaces the
// running move of that object (and a different turn the running turn).
//
//   Tween::moveTo(go, {.position = {5.7f, -0.4f, -1.7f}, .time = 40, .easeType = Ease::Linear,
//                      .loopType = TweenLoop::Loop});
//   Tween::lookTo(go, {.lookTarget = owner->position(), .time = 0.5f});

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace pitch {

enum class Ease {
  Linear,
  EaseInQuad,
  EaseOutQuad,
  EaseInOutQuad,
  EaseInSine,
  EaseOutSine,
  EaseInOutSine,
  EaseInExpo,
  EaseOutExpo,
  EaseInOutExpo,
};
// The eased fraction for t in [0, 1]; 0 at 0 and 1 at 1 for every curve.
float ease(Ease curve, float t);

enum class TweenLoop {
  None,
  Loop,      // start over from the start value, forever
  PingPong,  // go back and forth, forever
};

// Restricts a turn to one axis: the other Euler angles keep their start values.
enum class TweenAxis { All, X, Y, Z };

struct MoveToArgs {
  Vec3 position;
  float time = 1;   // seconds
  float delay = 0;  // seconds before the move starts; the start position is taken then
  Ease easeType = Ease::EaseOutExpo;
  TweenLoop loopType = TweenLoop::None;
  bool isLocal = false;              // position in the parent's space rather than the world's
  std::string onComplete;            // handler called at the end (of every cycle when looping)
  Ref<GameObject> onCompleteTarget;  // receiver of onComplete; the moved object when empty
  Value onCompleteParams;
};

struct LookToArgs {
  Vec3 lookTarget;  // world point to face
  float time = 1;
  float delay = 0;  // the start rotation and the facing rotation are taken when the turn starts
  Ease easeType = Ease::EaseOutExpo;
  TweenLoop loopType = TweenLoop::None;
  TweenAxis axis = TweenAxis::All;
  std::string onComplete;
  Ref<GameObject> onCompleteTarget;
  Value onCompleteParams;
};

using TweenId = uint64_t;  // 0 is never a tween

class Tween {
 public:
  // Returns 0 (and logs) when the object's world has no TweenSystem.
  static TweenId moveTo(GameObject* target, const MoveToArgs& args);
  static TweenId lookTo(GameObject* target, const LookToArgs& args);
  // Stops every tween of the object where it stands; no completion handler is called.
  static void stop(GameObject* target);
  static bool isTweening(const GameObject* target);
  static int count(const GameObject* target);
};

class TweenSystem : public System {
 public:
  // Room for a match's worth of running tweens, so that starting one allocates nothing.
  TweenSystem() { records_.reserve(64); }
  TweenId moveTo(GameObject* target, const MoveToArgs& args);
  TweenId lookTo(GameObject* target, const LookToArgs& args);
  void stop(GameObject* target);
  void stop(TweenId id);
  void stopAll();
  bool isRunning(TweenId id) const;
  int count(const GameObject* target) const;
  size_t activeCount() const;

  void animate(World& world, float dt) override;

 private:
  enum class Kind { Move, Look };
  struct Record {
    TweenId id = 0;
    Kind kind = Kind::Move;
    Ref<GameObject> object;
    Vec3 toPosition, fromPosition;  // move
    Vec3 lookPoint;                 // look
    Quat fromRotation, toRotation;
    float time = 1, delay = 0;
    double elapsed = 0;
    Ease ease = Ease::Linear;
    TweenLoop loop = TweenLoop::None;
    TweenAxis axis = TweenAxis::All;
    bool isLocal = false;
    bool started = false;
    bool reverse = false;  // the way back of a ping-pong
    bool done = false;
    uint64_t madeInFrame = 0;
    std::string onComplete;
    Ref<GameObject> onCompleteTarget;
    Value onCompleteParams;
  };
  TweenId add(Record r);
  template <class Args>
  static Record recordFor(Kind kind, GameObject* target, const Args& args);
  static void begin(Record& r, GameObject* go);
  static void apply(const Record& r, GameObject* go, float fraction);
  static bool sameRequest(const Record& a, const Record& b);

  std::vector<Record> records_;
  TweenId nextId_ = 1;
};

}  // namespace pitch
