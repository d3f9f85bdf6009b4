/*
 * Turns clip names into playable states on demand and passes playback on to the ClipPlayer. Calls
 * that look up, count or play states go through ensureStates first, so they work before start and
 * also see clips added to the list later. Each step then advances the player, which poses the
 * figure.
 */
#include "engine/animation/Animation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Registry.h"

namespace pitch {

void ClipSpeed::describe(StructFields<ClipSpeed>& f) {
  f.field("name", &ClipSpeed::name);
  f.field("speed", &ClipSpeed::speed);
}

void Animation::reflect([[maybe_unused]] TypeBuilder<Animation>& t) {
  t.field("clips", &Animation::clips);
  t.field("clip", &Animation::clip);
  t.field("playAutomatically", &Animation::playAutomatically);
  t.field("clipSpeeds", &Animation::clipSpeeds);
}

namespace {
// "men/fast/run" gives "run"; a name without a slash is its own state name.
std::string_view stateNameOf(std::string_view clipName) {
  const size_t slash = clipName.rfind('/');
  return slash == std::string_view::npos ? clipName : clipName.substr(slash + 1);
}
}  // namespace

AnimationState* Animation::resolve(const std::string& clipName, AnimationLibrary& library) {
  const std::string_view stateName = stateNameOf(clipName);
  // Two clip names with the same last part would play as one state: the first one listed wins.
  if (AnimationState* s = player_.find(stateName)) return s;
  auto data = library.clip(clipName);
  if (!data) return nullptr;  // the library has said why
  AnimationState* s = player_.addState(std::string(stateName), std::move(data));
  // An entry may use the state name or the full clip name, and the last match wins. Speeds are
  // applied once, when the state is created, so later changes to clipSpeeds do not reach it.
  for (const ClipSpeed& cs : clipSpeeds)
    if (cs.name == stateName || cs.name == clipName) s->speed = cs.speed;
  return s;
}

void Animation::ensureStates() {
  // Cheap when nothing has changed: only a longer list or a different default clip leads to more
  // work.
  if (resolvedClips_ >= clips.size() && resolvedDefault_ == clip) return;
  AnimationSystem* sys = world().system<AnimationSystem>();
  if (!sys) return;  // no server yet: clips are resolved once there is one
  // The counter moves on even when a clip fails to load, so a missing one is not asked for again
  // on each call.
  for (; resolvedClips_ < clips.size(); ++resolvedClips_) resolve(clips[resolvedClips_], sys->clips());
  if (!clip.empty()) resolve(clip, sys->clips());
  resolvedDefault_ = clip;
}

AnimationState* Animation::state(std::string_view name) {
  ensureStates();
  return player_.find(name);
}

size_t Animation::clipCount() {
  ensureStates();
  return player_.stateCount();
}

AnimationState* Animation::stateAt(size_t i) {
  ensureStates();
  return i < player_.stateCount() ? player_.stateAt(i) : nullptr;
}

bool Animation::play(std::string_view name) {
  AnimationState* s = state(name);
  if (!s) return false;
  player_.play(s);
  return true;
}

bool Animation::play() {
  ensureStates();
  // States are stored under the short name, so the default clip's path is cut down before the
  // lookup.
  return !clip.empty() && play(stateNameOf(clip));
}

void Animation::crossFade(std::string_view name, float fadeLength) { player_.crossFade(state(name), fadeLength); }

void Animation::stop(std::string_view name) { player_.stop(state(name)); }

void Animation::stop() {
  ensureStates();
  player_.stopAll();
}

void Animation::rewind(std::string_view name) { player_.rewind(state(name)); }

bool Animation::isPlaying(std::string_view name) {
  const AnimationState* s = state(name);
  return s && s->enabled;
}

bool Animation::isPlaying() {
  ensureStates();
  return player_.anyPlaying();
}

AnimationState* Animation::addClip(std::shared_ptr<const AnimationClip> clipData, std::string name) {
  // Listed clips take their names first, so a clip made by code cannot displace one of them.
  ensureStates();
  if (AnimationState* s = player_.find(name)) return s;
  return player_.addState(std::move(name), std::move(clipData));
}

void Animation::start() {
  // Something may have been played before start; the default clip must not replace it.
  if (playAutomatically && !isPlaying()) play();
}

void Animation::stepAnimation(float dt) {
  ensureStates();
  player_.step(dt, gameObject(), transform());
}

}  // namespace pitch
