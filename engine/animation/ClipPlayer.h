#pragma once
// The playback core shared by the Animation component and each Animator layer: per clip an
// AnimationState (time, speed, weight, wrap mode), cross-fades between them, clip events fired
// as playback crosses their times, and the weighted bone pose written to the figure's child
// transforms.
//
// One step, in this order: fades move the weights; every state that was playing when the step
// began advances and fires its events (in time order, including every event a long frame jumps
// over and those of each loop cycle); the blended pose is written; once-clips that reached their
// end stop and rewind. A handler called by an event may play, stop or retime any state: the rest
// of that state's events for this step are dropped when it does, and states it starts begin
// advancing on the next step, so no event fires twice and none fires for time not yet played.
//
// Events of a state that is fading out do not fire: a cross-fade hands the figure's timing over
// to the clip faded to.
//
// The pose is owed rather than written: a step notes each playing state's time and weight and
// leaves every bone it moves in debt (Transform::deferPose). A bone that is read or written
// samples just its own tracks then, from the noted times, so it holds exactly what writing the
// pose at the step would have given, while bones nothing looks at (every bone of a headless
// run, but for the few game code reads) are never sampled.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace pitch {

class GameObject;

// One clip on one figure. Fields may be written at any time.
struct AnimationState {
  std::string name;
  // Seconds of playback. Loops keep counting past the length, so normalisedTime() counts cycles.
  float time = 0;
  // Playback rate; 0 holds the pose and fires no events. A negative speed holds like 0.
  float speed = 1;
  // Share of the pose while several states play; play() sets 1.
  float weight = 0;
  bool enabled = false;  // playing
  WrapMode wrapMode = WrapMode::Once;

  float length() const { return clip_->length; }
  float normalizedTime() const { return time / clip_->length; }
  void setNormalizedTime(float t) { time = t * clip_->length; }
  const AnimationClip& clip() const { return *clip_; }
  // An event for this figure only; the shared clip is untouched.
  void addEvent(float clipTime, std::string handler, Value arg = {});
  const std::vector<AnimationEvent>& events() const { return events_; }

 private:
  friend class ClipPlayer;
  std::shared_ptr<const AnimationClip> clip_;
  std::vector<AnimationEvent> events_;
  std::vector<int32_t> boneOfTrack_;  // clip track -> player bone slot, -1 when the figure lacks it
  std::vector<int32_t> trackOfBone_;  // player bone slot -> clip track, -1 when the clip has none
  uint32_t playId_ = 0;               // moves on at every start, stop and rewind
  float fadeTarget_ = 0;
  float fadeRate_ = 0;  // weight per second; 0: not fading
  bool fresh_ = false;  // at the start: events at time 0 are still due
  bool advancing_ = false;
  bool ended_ = false;  // a once clip reached its end this step
};

// Where root motion is collected for an Animator; positions and rotations in the figure's frame.
struct RootMotion {
  Vec3 deltaPosition;
  Quat deltaRotation;
  bool any = false;
};

class ClipPlayer final : public PoseSource {
 public:
  ClipPlayer() = default;
  // Bones owe their pose to one player at one address: moving settles the debts first.
  ClipPlayer(ClipPlayer&& other) noexcept;
  ClipPlayer& operator=(ClipPlayer&& other) noexcept;
  ~ClipPlayer();

  AnimationState* addState(std::string name, std::shared_ptr<const AnimationClip> clip);
  AnimationState* find(std::string_view name) const;
  size_t stateCount() const { return states_.size(); }
  AnimationState* stateAt(size_t i) const { return states_[i].get(); }
  void clearStates();

  // Plays `s` alone at full weight. A state already playing keeps its time; a stopped one starts
  // from its time, which stopping (and a once clip's end) resets to 0.
  void play(AnimationState* s);
  // Fades `s` in and every other playing state out over `fadeLength` seconds (linear weights,
  // 1 / fadeLength per second, so asking again every frame does not slow the fade). Like play(),
  // a state already playing keeps its time.
  void crossFade(AnimationState* s, float fadeLength);
  // As play() and crossFade(), but (re)starting `s` at `time` even when it is playing: a jump,
  // so no event before `time` fires.
  void playFrom(AnimationState* s, float time);
  void crossFadeFrom(AnimationState* s, float fadeLength, float time);
  // Stops and rewinds.
  void stop(AnimationState* s);
  void stopAll();
  void rewind(AnimationState* s);
  bool anyPlaying() const;
  // True while some state's weight is still moving.
  bool fading() const;

  // Advances by `dt` seconds, calling event handlers on every component of `eventTarget` (none
  // when null), and writes the pose to the bones under `figure`. Root motion is collected into
  // `root` when given.
  void step(float dt, GameObject* eventTarget, Transform* figure, RootMotion* root = nullptr);
  // Finds the bones again on the next step (after the figure's hierarchy changed).
  void rebind() { bound_ = false; }
  // Writes every owed bone now.
  void settleAll();
  void settlePose(Transform& bone, uint32_t slot) override;
  uint64_t bonesSampled() const { return bonesSampled_; }

 private:
  struct Bone {
    Ref<Transform> transform;
    uint8_t owed = 0;     // channels (kRotation, kPosition) the bone's debt covers
    uint8_t touched = 0;  // channels this step's states move
  };
  // What a step leaves for the bones to sample: each weighted state's local time and weight.
  struct Sample {
    const AnimationState* state;
    float time;
    float weight;
  };
  static constexpr uint8_t kRotation = 1, kPosition = 2;
  void bind(Transform* figure);
  void bindState(AnimationState& s, Transform* figure);
  void advance(AnimationState& s, float dt, GameObject* eventTarget, RootMotion* root);
  // Fires events with times in (from, to], or [from, to] when `inclusive`; false when a handler
  // restarted, stopped or retimed the state.
  bool fire(AnimationState& s, float from, float to, bool inclusive, GameObject* target, uint32_t id, float t1);
  void accumulateRoot(const AnimationState& s, float t0, float t1, RootMotion& root) const;
  void applyPose();
  static void halt(AnimationState& s);
  static void begin(AnimationState& s);

  std::vector<std::unique_ptr<AnimationState>> states_;
  // States cleared by a handler during a step die after the step, not under its feet.
  std::vector<std::unique_ptr<AnimationState>> retired_;
  uint32_t generation_ = 0;  // moves on when the states are cleared
  bool busy_ = false;
  float rootWeight_ = 0;  // weight of the states advancing this step
  std::vector<Bone> bones_;
  std::vector<Sample> samples_;
  std::vector<Sample> nextSamples_;     // the step's samples while bones settle from the last ones
  std::vector<AnimationState*> live_;   // the states playing as each running step started
  std::vector<const char*> boneNames_;  // parallel to bones_, owned by the clips
  bool bound_ = false;
  uint64_t bonesSampled_ = 0;
};

}  // namespace pitch
