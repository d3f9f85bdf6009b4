/*
 * Prepares clips for playback and samples bone tracks at a clip time. normalizeClip orders events
 * and keys, turns neighbouring rotations into one hemisphere and stores the arc between them.
 * sampleRotation and samplePosition then pick the key pair around the time and blend it. Sampling
 * relies on ascending times, so keys changed later need normalizing again.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace pitch {

const char* wrapModeName(WrapMode mode) {
  switch (mode) {
    case WrapMode::Once:
      return "once";
    case WrapMode::Loop:
      return "loop";
    case WrapMode::ClampForever:
      return "clampForever";
  }
  return "once";
}

// Unknown text returns false and leaves `out` untouched, so a caller's default survives.
bool parseWrapMode(std::string_view text, WrapMode& out) {
  if (text == "once")
    out = WrapMode::Once;
  else if (text == "loop")
    out = WrapMode::Loop;
  else if (text == "clampForever")
    out = WrapMode::ClampForever;
  else
    return false;
  return true;
}

namespace {
// Index of the key at or before t and the blend toward the next one.
size_t segment(const std::vector<float>& times, float t, float& blend) {
  // `times` must not be empty. Both early returns keep blend at 0, so callers do not read a key
  // past the last one.
  blend = 0;
  if (t <= times.front()) return 0;
  if (t >= times.back()) return times.size() - 1;
  // upper_bound gives the first time above t. Times 0, 1, 1, 2 with t = 1 give 3 - 1 = key 2, the
  // later duplicate.
  const size_t i = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), t) - times.begin()) - 1;
  const float span = times[i + 1] - times[i];
  blend = span > 0 ? (t - times[i]) / span : 0;
  return i;
}

template <class T>
void sortKeys(std::vector<float>& times, std::vector<T>& values) {
  // Sorts indices rather than keys so both parallel lists get the same order; they must be equally
  // long. Times 2, 0, 1 give the order 1, 2, 0.
  std::vector<size_t> order(times.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return times[a] < times[b]; });
  std::vector<float> t2(times.size());
  std::vector<T> v2(values.size());
  for (size_t i = 0; i < order.size(); ++i) {
    t2[i] = times[order[i]];
    v2[i] = values[order[i]];
  }
  times = std::move(t2);
  values = std::move(v2);
}

void normalizeTrack(BoneTrack& track) {
  sortKeys(track.rotationTimes, track.rotations);
  sortKeys(track.positionTimes, track.positions);
  track.rotationArcs.clear();
  for (size_t i = 0; i + 1 < track.rotations.size(); ++i) {
    Quat& next = track.rotations[i + 1];
    // q and -q are the same rotation: keep neighbours in one hemisphere so each step is the short way.
    if (Quat::dot(track.rotations[i], next) < 0) next = {-next.x, -next.y, -next.z, -next.w};
    // Rounding can lift the dot of two unit quaternions just above 1, where acos returns NaN.
    const float d = std::min(1.0f, Quat::dot(track.rotations[i], next));
    track.rotationArcs.push_back(std::acos(d));
  }
}

// Spherical interpolation over a precomputed arc: two sines instead of a dot, an inverse cosine
// and three sines, as this runs for every bone of every figure each frame.
Quat slerpArc(Quat a, Quat b, float arc, float t) {
  // For nearly equal keys sin(arc) approaches 0 and the division below would blow up.
  if (arc < 1e-3f) return Quat::lerp(a, b, t);
  const float s = 1.0f / std::sin(arc);
  const float wa = std::sin((1 - t) * arc) * s, wb = std::sin(t * arc) * s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}
}  // namespace

Quat BoneTrack::sampleRotation(float t) const {
  if (rotations.empty()) return Quat::identity();
  float blend;
  const size_t i = segment(rotationTimes, t, blend);
  if (!(blend > 0)) return rotations[i];
  // A track whose arcs do not match its keys, such as one never normalized, takes the slower
  // slerp.
  if (rotationArcs.size() + 1 == rotations.size())
    return slerpArc(rotations[i], rotations[i + 1], rotationArcs[i], blend);
  return Quat::slerp(rotations[i], rotations[i + 1], blend);
}

Vec3 BoneTrack::samplePosition(float t) const {
  if (positions.empty()) return Vec3::zero();
  float blend;
  const size_t i = segment(positionTimes, t, blend);
  return blend > 0 ? Vec3::lerpUnclamped(positions[i], positions[i + 1], blend) : positions[i];
}

const BoneTrack* AnimationClip::findBone(std::string_view boneName) const {
  for (const BoneTrack& b : bones)
    if (b.bone == boneName) return &b;
  return nullptr;
}

void normalizeClip(AnimationClip& clip) {
  // The negated test also catches NaN.
  if (!(clip.length > 0)) clip.length = 1e-4f;
  std::stable_sort(clip.events.begin(), clip.events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  for (BoneTrack& b : clip.bones) normalizeTrack(b);
  normalizeTrack(clip.root);
}

}  // namespace pitch
