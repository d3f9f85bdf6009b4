#pragma once
// Animation clips: a length, a wrap mode, events at clip times and bone keys. Clips are immutable
// content shared by every figure that plays them; per-figure changes (speeds, added events) live
// in the figure's AnimationState, never in the clip.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Value.h"

namespace pitch {

// Once: the clip stops at its end (and rewinds). Loop: it starts over. ClampForever: it holds its
// last pose and stays playing until stopped.
enum class WrapMode { Once, Loop, ClampForever };

const char* wrapModeName(WrapMode mode);
bool parseWrapMode(std::string_view text, WrapMode& out);

struct AnimationEvent {
  float time = 0;  // clip seconds
  std::string handler;
  Value arg;
};

// Keys of one bone. Rotation and position are keyed independently, so a bone may have either.
struct BoneTrack {
  std::string bone;
  std::vector<float> rotationTimes;  // ascending
  std::vector<Quat> rotations;
  std::vector<float> positionTimes;  // ascending
  std::vector<Vec3> positions;
  // Angle (radians, half the turn) between neighbouring rotation keys, filled by normalizeClip
  // with the keys put in the same hemisphere, so sampling needs no inverse cosine.
  std::vector<float> rotationArcs;

  bool hasRotation() const { return !rotations.empty(); }
  bool hasPosition() const { return !positions.empty(); }
  // Spherical between neighbouring keys; held before the first and after the last key.
  Quat sampleRotation(float t) const;
  // Linear between neighbouring keys; held before the first and after the last key.
  Vec3 samplePosition(float t) const;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds, above 0
  WrapMode wrapMode = WrapMode::Once;
  std::vector<AnimationEvent> events;  // ascending by time; equal times keep file order
  std::vector<BoneTrack> bones;
  // Motion of the figure itself, used only by an Animator that applies root motion.
  BoneTrack root;

  const BoneTrack* findBone(std::string_view name) const;
};

// Sorts keys and events by time (stable) and prepares rotation sampling; every clip goes through
// it before it is played (the library does this for files and for clips added by code).
void normalizeClip(AnimationClip& clip);

}  // namespace pitch
