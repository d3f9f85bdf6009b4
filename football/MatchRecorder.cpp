/*
 * Samples the match once per late update into a ring of frames and watches the total score for a
 * rise. A rise opens a pending clip, filled at once from the ring and then extended by each newly
 * recorded frame until its time is up or the match ends, when it moves to the finished goals.
 * start() has to run first: it sizes the ring and fixes the list of bodies, and without a ring
 * lateUpdate() does nothing.
 */
#include "football/MatchRecorder.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "football/Ball.h"
#include "football/CoreGame.h"
#include "football/MatchStats.h"
#include "football/ScorerTimeHUD.h"

namespace football {

void MatchRecorder::start() {
  core_ = world().findObjectOfType<CoreGame>();
  ring_.resize(kRingFrames);
  bodies_.clear();
  CoreGame* game = core_.get();
  if (!game) return;
  auto add = [&](const pitch::Ref<pitch::GameObject>& go) {
    if (go && bodies_.size() < kMaxBodies) bodies_.push_back(go);
  };
  if (game->Ball) add(game->Ball->gameObject());
  for (const auto& go : game->players) add(go);
  for (const auto& go : game->oponents) add(go);
  add(game->goalkeeper);
  add(game->GoalKeeper_Opponent);
  anims_.clear();
  // One entry per body, null where a body has no animation, because record() uses the same index
  // for both lists.
  for (const auto& go : bodies_) anims_.push_back(go->getComponent<pitch::Animation>());
  // Goals already on the board when recording starts get no clip.
  scoreSeen_ = game->score_local + game->score_visiting;
  pending_.reserve(8);
  goals_.reserve(16);
}

const char* MatchRecorder::clipName(uint8_t i) const {
  return i < clipCount_ && clips_[i] ? clips_[i]->name.c_str() : "";
}

// Gives each distinct sound a small stable number, its position in clips_. Once the table is full
// a new sound gets kNoClip, and record() leaves it out of the frame.
uint8_t MatchRecorder::internClip(const pitch::AudioClip* clip) {
  for (int i = 0; i < clipCount_; ++i)
    if (clips_[static_cast<size_t>(i)] == clip) return static_cast<uint8_t>(i);
  if (clipCount_ >= kMaxClipNames) return kNoClip;
  clips_[static_cast<size_t>(clipCount_)] = clip;
  return static_cast<uint8_t>(clipCount_++);
}

void MatchRecorder::lateUpdate() {
  CoreGame* game = core_.get();
  if (!game || ring_.empty()) return;
  const double now = world().clock().time;
  // A frame without game time (paused) shows nothing new; very fast frames are thinned out.
  if (lastTime_ < 0 || now - lastTime_ >= kMinFrameGap) {
    // At 144 frames a second two frames make 13.9 ms, short of the 14.3 ms gap, so every third one
    // is kept. At no more than 70 a second the 720 slots hold over 10 s, enough for the 6 s before
    // a goal.
    record();
    lastTime_ = now;
  }

  const int score = game->score_local + game->score_visiting;
  if (score > scoreSeen_ && !game->end) {
    for (; scoreSeen_ < score; ++scoreSeen_) {
      GoalClip& g = pending_.emplace_back();
      g.goalTime = now;
      g.local = game->scoredbylocal;
      if (game->Ball) g.goalMouth = game->Ball->transform()->position();
      // The number of goals seen so far doubles as the index of this goal's entry in the
      // statistics. If that entry is not there yet, the side set above from the controller stands
      // and the scorer stays empty.
      if (const MatchStats* stats = game->stats.get(); stats && static_cast<size_t>(scoreSeen_) < stats->goals.size()) {
        const MatchStats::GoalEntry& e = stats->goals[static_cast<size_t>(scoreSeen_)];
        g.local = e.local;
        g.scorer = e.scorer;
        g.ownGoal = e.ownGoal;
        g.minute = e.minute;
      }
      // Everything a goal's clip needs is taken now, in the goal's frame: the frames after it are
      // appended within the room reserved here, and handing the clip over moves it.
      cut(g);
      if (goals_.size() + pending_.size() > goals_.capacity()) goals_.reserve(goals_.capacity() * 2);
    }
  }
  // Goals that appear after the end are marked as seen without a clip.
  scoreSeen_ = std::max(scoreSeen_, score);
  // A goal's clip is done once its two seconds after have been recorded, or at the whistle.
  for (size_t i = 0; i < pending_.size();) {
    if (now >= pending_[i].goalTime + kAfter || game->end) {
      goals_.push_back(std::move(pending_[i]));
      pending_.erase(pending_.begin() + static_cast<long>(i));
    } else {
      ++i;
    }
  }
}

void MatchRecorder::record() {
  // head_ is the next slot to write, which is also the oldest frame once the ring is full. With
  // head_ 5 and count_ 720, at(0) reads slot 5.
  Frame& f = ring_[static_cast<size_t>(head_)];
  head_ = (head_ + 1) % kRingFrames;
  count_ = std::min(count_ + 1, kRingFrames);

  f.time = world().clock().time;
  const CoreGame* game = core_.get();
  f.matchTime = game && game->scorerTime ? game->scorerTime->timeMatch : 0;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Body& b = f.bodies[i];
    const pitch::GameObject* go = bodies_[i].get();
    if (!go) continue;  // gone: the last frame's pose stays
    b.position = go->transform()->position();
    b.rotation = go->transform()->rotation();
    b.clip = kNoClip;
    b.clipTime = 0;
    if (pitch::Animation* anim = anims_[i].get()) {
      // The clip that weighs most in the pose stands for it.
      float best = 0;
      const size_t n = anim->clipCount();
      // The index must fit a byte and stay below the kNoClip marker.
      for (size_t k = 0; k < n && k < kNoClip; ++k) {
        const pitch::AnimationState* s = anim->stateAt(k);
        if (s && s->enabled && s->weight > best) {
          best = s->weight;
          b.clip = static_cast<uint8_t>(k);
          b.clipTime = s->time;
        }
      }
    }
  }
  // The slot is reused, so the count starts again; entries of sounds beyond it are left over from
  // an older frame.
  f.soundCount = 0;
  if (const auto* audio = world().system<pitch::AudioSystem>())
    for (const pitch::AudioClip* clip : audio->startedThisFrame()) {
      if (f.soundCount >= kMaxSounds) break;
      const uint8_t id = internClip(clip);
      if (id != kNoClip) f.sounds[f.soundCount++] = id;
    }
  // A goal is noticed after its frame was recorded, so cut() supplies that frame and this loop
  // only the later ones. The capacity check keeps the vector from ever growing here.
  for (GoalClip& g : pending_)
    if (g.frames.size() < g.frames.capacity() && f.time <= g.goalTime + kAfter) g.frames.push_back(f);
}

// For a goal at 100 s this keeps the frames from 94 s on; those up to 102 s are added later by
// record(). Reserving a full ring leaves room for both.
void MatchRecorder::cut(GoalClip& clip) const {
  clip.frames.clear();
  clip.frames.reserve(static_cast<size_t>(kRingFrames));
  for (int i = 0; i < count_; ++i) {
    const Frame& f = at(i);
    if (f.time >= clip.goalTime - kBefore && f.time <= clip.goalTime + kAfter) clip.frames.push_back(f);
  }
}

void MatchRecorder::reflect([[maybe_unused]] pitch::TypeBuilder<MatchRecorder>& t) {}

}  // namespace football
