#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/World.h"

namespace pitch {

namespace {
// A long frame over a very short looping clip would otherwise fire thousands of cycles; past this
// many whole cycles in one step the extra cycles' events are dropped.
constexpr int kMaxWholeCyclesPerStep = 16;

float localTime(const AnimationState& s) {
  const float len = s.length();
  if (s.wrapMode == WrapMode::Loop) {
    const float t = s.time - std::floor(s.time / len) * len;
    return t < len ? t : 0.0f;
  }
  return std::clamp(s.time, 0.0f, len);
}
}  // namespace

void AnimationState::addEvent(float clipTime, std::string handler, Value arg) {
  auto it = std::upper_bound(events_.begin(), events_.end(), clipTime,
                             [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(it, AnimationEvent{clipTime, std::move(handler), std::move(arg)});
}

AnimationState* ClipPlayer::addState(std::string name, std::shared_ptr<const AnimationClip> clip) {
  if (!clip) return nullptr;
  auto s = std::make_unique<AnimationState>();
  s->name = std::move(name);
  s->wrapMode = clip->wrapMode;
  s->events_ = clip->events;
  s->clip_ = std::move(clip);
  states_.push_back(std::move(s));
  bound_ = false;
  return states_.back().get();
}

AnimationState* ClipPlayer::find(std::string_view name) const {
  for (const auto& s : states_)
    if (s->name == name) return s.get();
  return nullptr;
}

ClipPlayer::ClipPlayer(ClipPlayer&& other) noexcept { *this = std::move(other); }

ClipPlayer& ClipPlayer::operator=(ClipPlayer&& other) noexcept {
  if (this == &other) return *this;
  settleAll();
  other.settleAll();
  states_ = std::move(other.states_);
  retired_ = std::move(other.retired_);
  generation_ = other.generation_;
  busy_ = other.busy_;
  rootWeight_ = other.rootWeight_;
  bones_ = std::move(other.bones_);
  samples_ = std::move(other.samples_);
  nextSamples_ = std::move(other.nextSamples_);
  live_ = std::move(other.live_);
  boneNames_ = std::move(other.boneNames_);
  bound_ = other.bound_;
  bonesSampled_ = other.bonesSampled_;
  other.bones_.clear();
  other.samples_.clear();
  other.nextSamples_.clear();
  other.bound_ = false;
  return *this;
}

ClipPlayer::~ClipPlayer() {
  // Bones may outlive the player; they keep the placement they last took.
  for (Bone& b : bones_)
    if (Transform* t = b.transform.get()) t->dropPose(this);
}

void ClipPlayer::clearStates() {
  settleAll();
  if (busy_)
    for (auto& s : states_) retired_.push_back(std::move(s));
  states_.clear();
  bones_.clear();
  boneNames_.clear();
  bound_ = false;
  ++generation_;
}

void ClipPlayer::halt(AnimationState& s) {
  s.enabled = false;
  s.weight = 0;
  s.time = 0;
  s.fadeRate_ = 0;
  s.fadeTarget_ = 0;
  s.fresh_ = false;
  s.ended_ = false;
  ++s.playId_;
}

// Starts a stopped state from its time (0 unless code set it), or one that just ended from 0.
void ClipPlayer::begin(AnimationState& s) {
  if (s.enabled && !s.ended_) return;
  if (s.ended_) s.time = 0;
  s.enabled = true;
  s.ended_ = false;
  s.fresh_ = s.time == 0;
}

void ClipPlayer::play(AnimationState* s) {
  if (!s) return;
  for (auto& o : states_)
    if (o.get() != s && o->enabled) halt(*o);
  if (!s->enabled || s->ended_) {
    begin(*s);
    ++s->playId_;
  }
  s->weight = 1;
  s->fadeRate_ = 0;
  s->fadeTarget_ = 1;
}

void ClipPlayer::crossFade(AnimationState* s, float fadeLength) {
  if (!s) return;
  if (!(fadeLength > 0)) {
    play(s);
    return;
  }
  const float rate = 1.0f / fadeLength;
  for (auto& o : states_) {
    if (o.get() == s || !o->enabled) continue;
    o->fadeTarget_ = 0;
    o->fadeRate_ = rate;
  }
  if (!s->enabled || s->ended_) {
    begin(*s);
    ++s->playId_;
    s->weight = 0;
  }
  s->fadeTarget_ = 1;
  s->fadeRate_ = s->weight < 1 ? rate : 0;
}

void ClipPlayer::playFrom(AnimationState* s, float time) {
  if (!s) return;
  halt(*s);
  s->time = time;
  play(s);
}

void ClipPlayer::crossFadeFrom(AnimationState* s, float fadeLength, float time) {
  if (!s) return;
  if (!(fadeLength > 0)) {
    playFrom(s, time);
    return;
  }
  // Restarting a state that is still visible would make its pose jump; it fades in from 0 anew.
  halt(*s);
  s->time = time;
  crossFade(s, fadeLength);
}

void ClipPlayer::stop(AnimationState* s) {
  if (s) halt(*s);
}

void ClipPlayer::stopAll() {
  for (auto& s : states_) halt(*s);
}

void ClipPlayer::rewind(AnimationState* s) {
  if (!s) return;
  s->time = 0;
  s->fresh_ = true;
  s->ended_ = false;
  ++s->playId_;
}

bool ClipPlayer::anyPlaying() const {
  for (const auto& s : states_)
    if (s->enabled) return true;
  return false;
}

bool ClipPlayer::fading() const {
  for (const auto& s : states_)
    if (s->enabled && s->fadeRate_ > 0) return true;
  return false;
}

void ClipPlayer::bind(Transform* figure) {
  settleAll();
  bones_.clear();
  boneNames_.clear();
  for (auto& s : states_) bindState(*s, figure);
  // Room for every state at once, so that no step grows it.
  samples_.reserve(states_.size());
  nextSamples_.reserve(states_.size());
  live_.reserve(states_.size());
  bound_ = true;
}

void ClipPlayer::bindState(AnimationState& s, Transform* figure) {
  const auto& tracks = s.clip_->bones;
  s.boneOfTrack_.assign(tracks.size(), -1);
  for (size_t i = 0; i < tracks.size(); ++i) {
    const char* name = tracks[i].bone.c_str();
    int32_t slot = -1;
    for (size_t b = 0; b < boneNames_.size(); ++b)
      if (std::strcmp(boneNames_[b], name) == 0) slot = static_cast<int32_t>(b);
    if (slot < 0) {
      Transform* t = figure->findDeep(tracks[i].bone);
      if (!t) continue;  // the figure has no such bone: the track is left out
      slot = static_cast<int32_t>(bones_.size());
      bones_.push_back({Ref<Transform>(t), 0, 0});
      boneNames_.push_back(name);
    }
    s.boneOfTrack_[i] = slot;
  }
  // Bones found by later states get their reverse entries when those bind; -1 until then.
  for (auto& other : states_) other->trackOfBone_.resize(bones_.size(), -1);
  for (size_t i = 0; i < tracks.size(); ++i)
    if (s.boneOfTrack_[i] >= 0) s.trackOfBone_[static_cast<size_t>(s.boneOfTrack_[i])] = static_cast<int32_t>(i);
}

void ClipPlayer::step(float dt, GameObject* eventTarget, Transform* figure, RootMotion* root) {
  if (!bound_ && figure) bind(figure);
  busy_ = true;
  const uint32_t generation = generation_;
  // Only the states playing as the step starts advance in it: a figure has many clips and plays
  // one or two. They sit on a stack, so a step run from a handler of this one keeps its own.
  const size_t first = live_.size();
  for (auto& p : states_)
    if (p->enabled) live_.push_back(p.get());
  const size_t last = live_.size();
  float totalWeight = 0;
  for (size_t i = first; i < last; ++i) {
    AnimationState& s = *live_[i];
    s.ended_ = false;
    s.advancing_ = true;
    if (s.fadeRate_ > 0) {
      s.weight = math::moveTowards(s.weight, s.fadeTarget_, s.fadeRate_ * dt);
      if (s.weight == s.fadeTarget_) {
        s.fadeRate_ = 0;
        if (s.fadeTarget_ <= 0) {
          halt(s);
          s.advancing_ = false;
        }
      }
    }
    if (s.advancing_) totalWeight += s.weight;
  }
  rootWeight_ = totalWeight;
  for (size_t i = first; i < last && generation == generation_; ++i) {
    AnimationState& s = *live_[i];
    if (s.advancing_ && s.enabled) advance(s, dt, eventTarget, root);
  }
  if (generation == generation_) {
    applyPose();
    // Only a state that advanced can have reached its end.
    for (size_t i = first; i < last; ++i)
      if (live_[i]->ended_) halt(*live_[i]);
  }
  live_.resize(first);
  busy_ = false;
  retired_.clear();
}

void ClipPlayer::advance(AnimationState& s, float dt, GameObject* eventTarget, RootMotion* root) {
  const float delta = dt * std::max(0.0f, s.speed);
  if (!(delta > 0)) return;
  const float len = s.length();
  const float t0 = s.time;
  float t1 = t0 + delta;
  if (s.wrapMode == WrapMode::Once && t1 >= len) {
    t1 = len;
    s.ended_ = true;
  }
  s.time = t1;
  const bool fresh = s.fresh_ && t0 == 0;  // code may have moved the time since the start
  s.fresh_ = false;
  if (root) accumulateRoot(s, t0, t1, *root);

  const bool fadingOut = s.fadeRate_ > 0 && s.fadeTarget_ <= 0;
  if (!eventTarget || fadingOut || s.events_.empty()) return;
  const uint32_t id = s.playId_;
  if (s.wrapMode != WrapMode::Loop) {
    if (t0 < len || (fresh && t0 <= len)) fire(s, t0, std::min(t1, len), fresh, eventTarget, id, t1);
    return;
  }
  const double c0 = std::floor(static_cast<double>(t0) / len), c1 = std::floor(static_cast<double>(t1) / len);
  const float l0 = static_cast<float>(t0 - c0 * len), l1 = static_cast<float>(t1 - c1 * len);
  if (c0 == c1) {
    fire(s, l0, l1, fresh, eventTarget, id, t1);
    return;
  }
  if (!fire(s, l0, len, fresh, eventTarget, id, t1)) return;
  const int whole = static_cast<int>(std::min(c1 - c0 - 1, static_cast<double>(kMaxWholeCyclesPerStep)));
  for (int k = 0; k < whole; ++k)
    if (!fire(s, 0, len, true, eventTarget, id, t1)) return;
  fire(s, 0, l1, true, eventTarget, id, t1);
}

bool ClipPlayer::fire(AnimationState& s, float from, float to, bool inclusive, GameObject* target, uint32_t id,
                      float t1) {
  auto byTime = [](const AnimationEvent& e, float t) { return e.time < t; };
  auto first = inclusive ? std::lower_bound(s.events_.begin(), s.events_.end(), from, byTime)
                         : std::upper_bound(s.events_.begin(), s.events_.end(), from,
                                            [](float t, const AnimationEvent& e) { return t < e.time; });
  size_t i = static_cast<size_t>(first - s.events_.begin());
  const uint32_t generation = generation_;
  while (i < s.events_.size() && s.events_[i].time <= to) {
    const size_t count = s.events_.size();
    const AnimationEvent e = s.events_[i];  // a copy: the handler may add events to this state
    World::callHandler(target, e.handler, e.arg);
    if (generation != generation_ || s.playId_ != id || !s.enabled || s.time != t1) return false;
    if (s.events_.size() != count) {
      // Carry on after the event just fired, wherever it now sits.
      auto next = std::upper_bound(s.events_.begin(), s.events_.end(), e.time,
                                   [](float t, const AnimationEvent& x) { return t < x.time; });
      i = static_cast<size_t>(next - s.events_.begin());
    } else {
      ++i;
    }
  }
  return true;
}

void ClipPlayer::accumulateRoot(const AnimationState& s, float t0, float t1, RootMotion& root) const {
  const BoneTrack& r = s.clip_->root;
  if ((!r.hasPosition() && !r.hasRotation()) || !(s.weight > 0) || !(rootWeight_ > 0)) return;
  const float len = s.length();
  Vec3 dp;
  Quat dq = Quat::identity();
  auto span = [&](float a, float b) {
    if (r.hasPosition()) dp += r.samplePosition(b) - r.samplePosition(a);
    if (r.hasRotation()) dq = dq * (Quat::inverse(r.sampleRotation(a)) * r.sampleRotation(b));
  };
  if (s.wrapMode != WrapMode::Loop) {
    span(std::min(t0, len), std::min(t1, len));
  } else {
    const double c0 = std::floor(static_cast<double>(t0) / len), c1 = std::floor(static_cast<double>(t1) / len);
    const float l0 = static_cast<float>(t0 - c0 * len), l1 = static_cast<float>(t1 - c1 * len);
    if (c0 == c1) {
      span(l0, l1);
    } else {
      span(l0, len);
      for (double k = c0 + 1; k < c1; k += 1) span(0, len);
      span(0, l1);
    }
  }
  const float share = s.weight / rootWeight_;
  root.deltaPosition += dp * share;
  root.deltaRotation = root.deltaRotation * Quat::slerp(Quat::identity(), dq, share);
  root.any = true;
}

void ClipPlayer::applyPose() {
  // This step's samples go to a second list: bones still owing the last pose take it from the
  // old one, unless this step moves the same channels again. What the step does not move stays
  // as it was, exactly as if each pose had been written.
  nextSamples_.clear();
  for (const auto& p : states_) {
    const AnimationState& s = *p;
    if (!s.enabled || !(s.weight > 0) || s.boneOfTrack_.empty()) continue;
    const auto& tracks = s.clip_->bones;
    for (size_t i = 0; i < tracks.size(); ++i)
      if (const int32_t slot = s.boneOfTrack_[i]; slot >= 0)
        bones_[static_cast<size_t>(slot)].touched |=
            static_cast<uint8_t>((tracks[i].hasRotation() ? kRotation : 0) | (tracks[i].hasPosition() ? kPosition : 0));
    nextSamples_.push_back({&s, localTime(s), s.weight});
  }
  for (size_t slot = 0; slot < bones_.size(); ++slot) {
    Bone& b = bones_[slot];
    const uint8_t touched = b.touched;
    const bool stale = (b.owed & ~touched) != 0;
    b.touched = 0;
    if (!stale && !touched) {
      b.owed = 0;
      continue;
    }
    Transform* t = b.transform.get();
    if (stale && t && t->posePending(this)) settlePose(*t, static_cast<uint32_t>(slot));
    b.owed = touched;
    if (touched && t) t->deferPose(this, static_cast<uint32_t>(slot));
  }
  samples_.swap(nextSamples_);
}

void ClipPlayer::settlePose(Transform& bone, uint32_t slot) {
  // The same blend, in the same order, as writing the whole pose at the step would make.
  ++bonesSampled_;
  Quat rotation;
  Vec3 position;
  float rotationWeight = 0, positionWeight = 0;
  for (const Sample& smp : samples_) {
    const AnimationState& s = *smp.state;
    if (slot >= s.trackOfBone_.size()) continue;
    const int32_t track = s.trackOfBone_[slot];
    if (track < 0) continue;
    const BoneTrack& tr = s.clip_->bones[static_cast<size_t>(track)];
    const float w = smp.weight;
    if (tr.hasRotation()) {
      const Quat q = tr.sampleRotation(smp.time);
      rotationWeight += w;
      // Blends between clips use normalised linear interpolation: the weights are what matter
      // there, and it spares the trigonometry.
      rotation = rotationWeight == w ? q : Quat::lerp(rotation, q, w / rotationWeight);
    }
    if (tr.hasPosition()) {
      const Vec3 v = tr.samplePosition(smp.time);
      positionWeight += w;
      position = positionWeight == w ? v : Vec3::lerp(position, v, w / positionWeight);
    }
  }
  if (slot < bones_.size()) bones_[slot].owed = 0;
  if (rotationWeight > 0) bone.setLocalRotation(rotation);
  if (positionWeight > 0) bone.setLocalPosition(position);
}

void ClipPlayer::settleAll() {
  for (size_t slot = 0; slot < bones_.size(); ++slot)
    if (Transform* t = bones_[slot].transform.get(); t && t->posePending(this)) t->localRotation();
}

}  // namespace pitch
