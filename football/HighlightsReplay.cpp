#include "football/HighlightsReplay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "football/MatchCommon.h"
#include "football/RotateSelector.h"
#include "football/ScorerTimeHUD.h"
#include "kit/Translator.h"

namespace football {

using pitch::Vec3;

namespace {

pitch::Transform* mainCamera(pitch::World& w) {
  pitch::GameObject* camera = w.findWithTag("MainCamera");
  return camera ? camera->transform() : nullptr;
}

std::string surname(const std::string& name) {
  const size_t space = name.rfind(' ');
  return space == std::string::npos ? name : name.substr(space + 1);
}

}  // namespace

const MatchRecorder::GoalClip* HighlightsReplay::clip() const {
  const MatchRecorder* r = recorder.get();
  if (!r || goal_ < 0 || goal_ >= static_cast<int>(r->goals().size())) return nullptr;
  const MatchRecorder::GoalClip& c = r->goals()[static_cast<size_t>(goal_)];
  return c.frames.empty() ? nullptr : &c;
}

bool HighlightsReplay::slowNow() const {
  const MatchRecorder::GoalClip* c = clip();
  if (!c || shown_ < 0) return false;
  const double tau = c->frames[static_cast<size_t>(shown_)].time - c->goalTime;
  return tau >= -strikeBefore && tau <= strikeAfter;
}

bool HighlightsReplay::behindGoalNow() const { return slowNow(); }

void HighlightsReplay::Play() {
  const MatchRecorder* r = recorder.get();
  if (playing() || !r || r->goals().empty()) return;
  // The game stands still under the replay, and everything the replay moves is kept to put back.
  timeScale_ = pitch::Time::timeScale();
  pitch::Time::setTimeScale(0);
  saved_.assign(r->bodies().size(), {});
  for (size_t i = 0; i < r->bodies().size(); ++i) {
    pitch::GameObject* go = r->bodies()[i].get();
    if (!go) continue;
    Saved& s = saved_[i];
    s.position = go->transform()->position();
    s.rotation = go->transform()->rotation();
    if (auto* anim = go->getComponent<pitch::Animation>()) {
      float best = 0;
      for (size_t k = 0; k < anim->clipCount() && k < MatchRecorder::kNoClip; ++k)
        if (const pitch::AnimationState* st = anim->stateAt(k); st && st->enabled && st->weight > best) {
          best = st->weight;
          s.clip = static_cast<uint8_t>(k);
          s.clipTime = st->time;
          s.clipSpeed = st->speed;
        }
    }
  }
  if (pitch::Transform* cam = mainCamera(world())) {
    cameraPosition_ = cam->position();
    cameraRotation_ = cam->rotation();
  }
  // The ring and the name tag mark whom the user controls now, not whom the record shows: they
  // would stand under whoever of the replayed players it is today.
  marker_ = {};
  if (RotateSelector* selector = world().findObjectOfType<RotateSelector>()) {
    marker_ = selector->gameObject();
    selector->gameObject()->setActive(false);
    if (pitch::GameObject* tag = selector->nameLabel.get()) tag->setActive(false);
  }
  panelScale_ = transform()->localScale();
  transform()->setLocalScale(Vec3::zero());
  if (overlay) overlay->setActive(true);
  begin(0);
}

void HighlightsReplay::Skip() {
  if (!playing()) return;
  const MatchRecorder* r = recorder.get();
  if (r && goal_ + 1 < static_cast<int>(r->goals().size()))
    begin(goal_ + 1);
  else
    finish();
}

void HighlightsReplay::begin(int goal) {
  if (!matchClock_) matchClock_ = world().findObjectOfType<ScorerTimeHUD>();
  goal_ = goal;
  shown_ = -1;
  clock_ = 0;
  cameraSet_ = false;
  const MatchRecorder::GoalClip* c = clip();
  if (!c) {
    Skip();
    return;
  }
  std::string line = surname(c->scorer);
  if (c->ownGoal) line += " " + kit::Translator::Text("match.ownGoal");
  if (c->minute > 0) line += "  " + std::to_string(c->minute) + "'";
  football::setText(caption.get(), line);
  advance(0);  // the clip's first frame is on screen from the tap on
  placeCamera(c->frames[static_cast<size_t>(shown_)], true);
  cameraSet_ = true;
}

void HighlightsReplay::finish() {
  const MatchRecorder* r = recorder.get();
  if (r)
    for (size_t i = 0; i < r->bodies().size() && i < saved_.size(); ++i) {
      pitch::GameObject* go = r->bodies()[i].get();
      if (!go) continue;
      const Saved& s = saved_[i];
      go->transform()->setPositionAndRotation(s.position, s.rotation);
      auto* anim = go->getComponent<pitch::Animation>();
      if (pitch::AnimationState* st = anim ? anim->stateAt(s.clip) : nullptr) {
        anim->play(st->name);
        st->time = s.clipTime;
        st->speed = s.clipSpeed;
      }
    }
  if (pitch::Transform* cam = mainCamera(world())) cam->setPositionAndRotation(cameraPosition_, cameraRotation_);
  if (overlay) overlay->setActive(false);
  if (pitch::GameObject* m = marker_.get()) m->setActive(true);
  marker_ = {};
  if (ScorerTimeHUD* c = matchClock_.get()) c->showClock();
  transform()->setLocalScale(panelScale_);
  pitch::Time::setTimeScale(timeScale_);
  goal_ = -1;
  shown_ = -1;
  saved_.clear();
}

void HighlightsReplay::update() { advance(pitch::Time::unscaledDeltaTime()); }

void HighlightsReplay::advance(float dt) {
  const MatchRecorder::GoalClip* c = clip();
  if (!c) return;
  const auto& frames = c->frames;
  const double start = frames.front().time;
  clock_ += dt * (slowNow() ? slowMotion : 1.0f);
  int next = std::max(shown_, 0);
  while (next + 1 < static_cast<int>(frames.size()) && frames[static_cast<size_t>(next) + 1].time - start <= clock_)
    ++next;
  if (shown_ >= 0 && next == shown_ && next + 1 == static_cast<int>(frames.size()) &&
      clock_ > frames.back().time - start + 0.5) {
    Skip();  // the clip has played out: the next goal, or back to the panel
    return;
  }
  // The sounds of every recorded frame passed since the last one shown.
  if (pitch::AudioSource* s = sound.get())
    for (int i = shown_ + 1; i <= next; ++i) {
      const MatchRecorder::Frame& f = frames[static_cast<size_t>(i)];
      for (int k = 0; k < f.soundCount; ++k) s->playOneShot(recorder->clipName(f.sounds[static_cast<size_t>(k)]));
    }
  shown_ = next;
  apply(frames[static_cast<size_t>(shown_)]);
}

void HighlightsReplay::lateUpdate() {
  const MatchRecorder::GoalClip* c = clip();
  if (!c || shown_ < 0) return;
  // Again after the game's own after-frame handlers, so nothing of theirs shows.
  const MatchRecorder::Frame& f = c->frames[static_cast<size_t>(shown_)];
  apply(f);
  placeCamera(f, !cameraSet_);
  cameraSet_ = true;
}

void HighlightsReplay::apply(const MatchRecorder::Frame& f) {
  if (ScorerTimeHUD* c = matchClock_.get()) c->showTime(f.matchTime);
  const MatchRecorder* r = recorder.get();
  for (size_t i = 0; i < r->bodies().size(); ++i) {
    pitch::GameObject* go = r->bodies()[i].get();
    if (!go) continue;
    const MatchRecorder::Body& b = f.bodies[i];
    go->transform()->setPositionAndRotation(b.position, b.rotation);
    auto* anim = go->getComponent<pitch::Animation>();
    pitch::AnimationState* st = anim ? anim->stateAt(b.clip) : nullptr;
    if (!st) continue;
    if (!st->enabled || st->weight < 1) anim->play(st->name);
    st->time = b.clipTime;
    st->speed = 0;  // held where the record says; a held clip fires no events
  }
}

void HighlightsReplay::placeCamera(const MatchRecorder::Frame& f, bool snap) {
  pitch::Transform* cam = mainCamera(world());
  const MatchRecorder::GoalClip* c = clip();
  if (!cam || !c) return;
  const Vec3 ball = f.bodies[0].position;
  Vec3 at, look = ball;
  if (behindGoalNow()) {
    // Behind the net the ball went into, high above the bar as a camera in the stand is, inside
    // the boards, looking between the ball and the goal mouth: the bar, close to the camera,
    // is a thin line low in the picture rather than a band across it, and the keeper is in view.
    const float end = c->goalMouth.z >= 0 ? 1.0f : -1.0f;
    at = {c->goalMouth.x * 0.3f, 6.0f, end * 30.5f};
    const Vec3 mouth = c->goalMouth;
    look = {(ball.x + mouth.x) * 0.5f, std::max(0.5f, (ball.y + mouth.y) * 0.5f), (ball.z + mouth.z) * 0.5f};
    cam->setPosition(at);
    cam->lookAt(look);
    return;
  }
  // The broadcast gantry: high beside the near touchline, following the ball along the pitch.
  at = {-27, 13, ball.z * 0.85f};
  if (snap) {
    cameraLook_ = look;
  } else {
    cameraLook_ = cameraLook_ + (look - cameraLook_) * 0.2f;
  }
  cam->setPosition(at);
  cam->lookAt(cameraLook_);
}

void HighlightsReplay::reflect([[maybe_unused]] pitch::TypeBuilder<HighlightsReplay>& t) {
  t.field("recorder", &HighlightsReplay::recorder);
  t.field("overlay", &HighlightsReplay::overlay);
  t.field("caption", &HighlightsReplay::caption);
  t.field("sound", &HighlightsReplay::sound);
  t.field("slowMotion", &HighlightsReplay::slowMotion);
  t.field("strikeBefore", &HighlightsReplay::strikeBefore);
  t.field("strikeAfter", &HighlightsReplay::strikeAfter);
  t.handler("Play", &HighlightsReplay::Play);
  t.handler("Skip", &HighlightsReplay::Skip);
}

}  // namespace football
