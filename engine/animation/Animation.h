#pragma once
// The clip player of a figure ("Animation"): a set of named clips, each with its own
// AnimationState, played, cross-faded and stopped by name. Bone keys pose the child transforms
// named like the bones (found anywhere under the figure, once); clip events call the handler of
// that name on every component of the figure's object, during the frame's animate phase.
//
// Scene fields: "clips" (clip names, see AnimationLibrary; a state is named by the last part of its
// clip name), "clip" (the default clip, played at start when "playAutomatically" is set and
// nothing else was played), "clipSpeeds" ([{ "name": "pass", "speed": 2 }], per-figure speeds).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationSystem.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/TypeInfo.h"

namespace pitch {

struct ClipSpeed {
  std::string name;  // state name
  float speed = 1;
  static void describe(StructFields<ClipSpeed>& f);
};

class Animation : public AnimatedComponent {
 public:
  static void reflect(pitch::TypeBuilder<Animation>& t);
  std::vector<std::string> clips;
  std::string clip;  // default clip
  bool playAutomatically = true;
  std::vector<ClipSpeed> clipSpeeds;

  // Plays the clip alone. A clip already playing is not rewound; a stopped one, or a once clip
  // that has finished, starts from the beginning. False when the figure has no such clip.
  bool play(std::string_view name);
  bool play();  // the default clip
  // Blends from whatever plays to `name` over `fadeLength` seconds; see ClipPlayer for events.
  void crossFade(std::string_view name, float fadeLength = 0.3f);
  void stop(std::string_view name);
  void stop();
  void rewind(std::string_view name);
  // A once clip stops being played in the step that reaches its end.
  bool isPlaying(std::string_view name);
  bool isPlaying();
  // The state of a clip, or null when the figure has none of that name. Stays valid for the
  // component's life.
  AnimationState* state(std::string_view name);
  AnimationState* operator[](std::string_view name) { return state(name); }
  size_t clipCount();
  // The states in a fixed order, 0 to clipCount() - 1 (a recording keeps the index).
  AnimationState* stateAt(size_t i);

  // A clip made by code (or a file clip under another name). Returns its state, or the existing
  // one when the name is taken.
  AnimationState* addClip(std::shared_ptr<const AnimationClip> clipData, std::string name);
  // Finds the bones again on the next step, after the figure's hierarchy changed.
  void rebind() { player_.rebind(); }
  // Bones sampled so far, for measurement: only bones that were read or written after a step.
  uint64_t bonesSampled() const { return player_.bonesSampled(); }

  void start() override;
  void stepAnimation(float dt) override;

 private:
  void ensureStates();
  AnimationState* resolve(const std::string& clipName, AnimationLibrary& library);
  ClipPlayer player_;
  size_t resolvedClips_ = 0;     // entries of `clips` already turned into states
  std::string resolvedDefault_;  // `clip` as last resolved
};

}  // namespace pitch
