#include "kit/AnimatedSprite.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"

namespace kit {

using namespace pitch;

const Quat AnimatedSprite::right = Quat::identity();
const Quat AnimatedSprite::left = Quat::euler(0, 180, 0);

void AnimatedSprite::reflect(TypeBuilder<AnimatedSprite>& t) {
  t.field("sheet", &AnimatedSprite::sheet);
  t.field("startAnimation", &AnimatedSprite::startAnimation);
  t.field("startSpeed", &AnimatedSprite::startSpeed);
  t.field("startDirection", &AnimatedSprite::startDirection);
  t.field("randomOffset", &AnimatedSprite::randomOffset);
  t.field("timeOffset", &AnimatedSprite::timeOffset);
  t.field("frame", &AnimatedSprite::frame);
  t.field("frameDirection", &AnimatedSprite::frameDirection);
  t.field("nextFrameIn", &AnimatedSprite::nextFrameIn);
  t.field("pauseTime", &AnimatedSprite::pauseTime);
  t.field("lastFrame", &AnimatedSprite::lastFrame);
  t.field("sprender", &AnimatedSprite::sprender);
  t.field("targetImage", &AnimatedSprite::targetImage);
  t.field("paused", &AnimatedSprite::paused);
  t.handler("Play", &AnimatedSprite::Play);
  t.handler("StopAnimation", &AnimatedSprite::StopAnimation);
  t.handler("Pause", &AnimatedSprite::Pause);
  t.handler("UnPause", &AnimatedSprite::UnPause);
  t.handler("PauseForFrames", &AnimatedSprite::PauseForFrames);
}

// Finds the record afresh from sheet and index, so a sheet that is gone or an index out of range
// gives null instead of a stale pointer.
const SpriteAnimation* AnimatedSprite::currentAnimation() const {
  const SpriteSheet* s = playingSheet_.get();
  if (!s || playingIndex_ < 0 || static_cast<size_t>(playingIndex_) >= s->animations.size()) return nullptr;
  return &s->animations[static_cast<size_t>(playingIndex_)];
}

int AnimatedSprite::Frame() const { return math::roundToInt(frame); }

const std::string& AnimatedSprite::CurrentAnimationName() const {
  // Gives the returned reference something lasting to point to when nothing plays.
  static const std::string none;
  const SpriteAnimation* a = currentAnimation();
  return a ? a->name : none;
}

void AnimatedSprite::awake() {
  myObject = gameObject();
  // References already set are kept; the lookups only fill empty ones.
  if (!sprender) sprender = getComponent<SpriteRenderer>();
  if (!targetImage) targetImage = getComponent<ui::Image>();
  if (!sprender && !targetImage) sprender = gameObject()->addComponent<SpriteRenderer>();
  // Has to run before the offset is added, because PlayAnimation overwrites the counter.
  if (sheet && !startAnimation.empty()) PlayAnimation(startAnimation, static_cast<float>(startDirection), startSpeed);
  // A zero offset draws nothing, so placing figures never shifts the game's random sequence.
  frame += timeOffset + (randomOffset > 0 ? random::range(0.0f, randomOffset) : 0.0f);
}

void AnimatedSprite::turn(float direction) {
  if (direction < 0)
    transform()->setLocalRotation(left);
  else if (direction > 0)
    transform()->setLocalRotation(right);
  if (direction != 0) facingDirection_ = static_cast<int>(direction);
}

// The callback and the facing change even when the sheet is missing or has no such name; the
// animation already playing then carries on. The search runs to the end of the list, so of two
// animations with the same name the later one wins.
void AnimatedSprite::PlayAnimation(std::string_view animation, float direction, float anidir, SpriteCallback ofc) {
  log::debug("{} plays {}", gameObject()->name, animation);
  onFrameChange = ofc;
  turn(direction);
  SpriteSheet* s = sheet.get();
  if (!s) return;
  for (size_t i = 0; i < s->animations.size(); ++i) {
    const SpriteAnimation& a = s->animations[i];
    if (a.name != animation) continue;
    playingSheet_ = s;
    playingIndex_ = static_cast<int>(i);
    // For frames 4 to 7, forward play starts at 3.51, which rounds to 4, and backward play at
    // 7.49, which rounds to 7.
    frame = anidir >= 0 ? static_cast<float>(a.frameFirst) - 0.49f : static_cast<float>(a.frameLast) + 0.49f;
    // Signed frames per second: a speed of 0.5 gives 9, and -1 gives -18.
    frameDirection = globalFramerate * anidir;
    SetSprite(s->sprite(math::roundToInt(frame)));
    paused = false;
    nextFrameIn = timePerFrame * 0.5f;
  }
}

// Turns the figure first, so the facing follows even when the animation is left running. It is
// left running only if name, direction sign and callback all match; a new speed of the same sign
// is ignored. A stopped animation has a product of 0 and so restarts.
void AnimatedSprite::ContinueAnimation(std::string_view animation, float direction, float anidir, SpriteCallback ofc) {
  turn(direction);
  const SpriteAnimation* a = currentAnimation();
  if (a && a->name == animation && frameDirection * anidir > 0 && onFrameChange == ofc) return;
  UnPause();
  PlayAnimation(animation, direction, anidir, ofc);
}

void AnimatedSprite::Pause() {
  paused = true;
  // Zero means no countdown: step waits until UnPause or a new animation clears the flag.
  pauseTime = 0;
}

void AnimatedSprite::PauseForFrames(float frames) {
  paused = true;
  // Scaled by speed because step subtracts at the same scale, which makes the wait independent of
  // it. Nine frames at double speed give 9 / 18 * 36 = 18, used up at 36 per second in half a
  // second.
  pauseTime = frames / globalFramerate * std::fabs(frameDirection);
}

void AnimatedSprite::UnPause() {
  paused = false;
  pauseTime = 0;
}

bool AnimatedSprite::HasAnimation(std::string_view animationName) const {
  return sheet && sheet->find(animationName) != nullptr;
}

void AnimatedSprite::SetSprite(const SpritePtr& s) {
  if (SpriteRenderer* r = sprender.get()) r->sprite = s;
  if (ui::Image* img = targetImage.get()) img->setSprite(s);
}

void AnimatedSprite::Copy(const AnimatedSprite& other) {
  sheet = other.sheet;
  // A copy made every frame (a tiled row's tiles) mostly finds the same animation playing
  // forward already, which ContinueAnimation would keep; that is known without comparing names.
  const bool playing = playingSheet_.id() == other.playingSheet_.id() && playingIndex_ == other.playingIndex_ &&
                       frameDirection > 0 && !onFrameChange && currentAnimation();
  if (!playing) ContinueAnimation(other.CurrentAnimationName(), 0, 1, {});
  frame = other.frame;
  frameDirection = other.frameDirection;
  nextFrameIn = other.nextFrameIn;
  lastFrame = other.lastFrame;
}

void AnimatedSprite::drawFrame(const SpriteAnimation& a, int counterFrame) {
  SpriteSheet* s = playingSheet_.get();
  if (!s) return;
  // An advanced animation's counter indexes complexFrames, which names the sprite; otherwise the
  // counter is itself the sprite's index in the sheet.
  if (a.animationStyle == SpriteAnimation::AnimationStyle::Advanced) {
    if (a.complexFrames.empty()) return;
    if (counterFrame < 0 || static_cast<size_t>(counterFrame) >= a.complexFrames.size()) {
      frame = 0;
      counterFrame = 0;
    }
    SetSprite(s->sprite(a.complexFrames[static_cast<size_t>(counterFrame)].sprite));
  } else {
    SetSprite(s->sprite(counterFrame));
  }
}

// Applies the repeat style at one end.
void AnimatedSprite::applyEnd(const SpriteAnimation& a, bool highEnd, float dt) {
  using RS = SpriteAnimation::RepeatStyle;
  const bool advanced = a.animationStyle == SpriteAnimation::AnimationStyle::Advanced;
  const float first = advanced ? 0.0f : static_cast<float>(a.frameFirst);
  const float last = advanced ? static_cast<float>(a.complexFrames.size()) - 1 : static_cast<float>(a.frameLast);
  switch (a.repeat) {
    case RS::Loop:
      frame = highEnd ? first - 0.49f : last + 0.49f;
      break;
    case RS::PingPong:
      frame = highEnd ? (advanced ? last : last + 0.49f) : first - 0.49f;
      frameDirection = -frameDirection;
      break;
    case RS::StayAtEnd:
      // The end frame, which is the frame shown last unless the step jumped past it.
      frame = highEnd ? last : first;
      nextFrameIn -= dt * math::sign(frameDirection);
      break;
    case RS::DieAtEnd:
      frame = 0;
      world().destroy(gameObject());
      break;
    case RS::PlayAnimation:
      PlayAnimation(a.nextAnimation, 0, math::sign(frameDirection), {});
      break;
  }
}

void AnimatedSprite::update() { step(Time::deltaTime()); }

void AnimatedSprite::step(float dt) {
  const SpriteAnimation* a = currentAnimation();
  justChangedFrames_ = false;
  if (!a || frameDirection == 0) return;
  if (paused) {
    if (pauseTime > 0) {
      pauseTime -= std::fabs(frameDirection) * dt;
      if (pauseTime < 0) paused = false;
    }
    return;
  }
  const bool advanced = a->animationStyle == SpriteAnimation::AnimationStyle::Advanced;
  float length = 1;
  if (advanced) {
    if (a->complexFrames.empty()) return;
    int cf = math::roundToInt(frame);
    if (cf < 0 || static_cast<size_t>(cf) >= a->complexFrames.size()) {
      if (cf >= 0) frame = 0;
      cf = std::max(0, std::min(cf, static_cast<int>(a->complexFrames.size()) - 1));
    }
    length = a->complexFrames[static_cast<size_t>(cf)].lengthInFrames;
    if (length <= 0) length = 1;
  }
  const int fromFrame = math::roundToInt(frame);
  frame += frameDirection * dt / length;
  int thisFrame = math::roundToInt(frame);
  // A step longer than a frame time jumps over frames; their messages still go out, in order,
  // before the end, or a cue on a skipped frame (the bowler's release) would never come.
  const PassedFrames passed = passedFrames(*a, fromFrame, thisFrame);
  if (!sendPassed(*a, passed)) return;

  bool ended = false;
  if (advanced) {
    const int count = static_cast<int>(a->complexFrames.size());
    if (thisFrame < 0) {
      ended = true;
      applyEnd(*a, false, dt);
    } else if (thisFrame >= count) {
      ended = true;
      applyEnd(*a, true, dt);
    }
  } else {
    if (thisFrame < a->frameFirst) {
      ended = true;
      applyEnd(*a, false, dt);
    }
    // Tested against the animation playing after the low-end rule.
    const SpriteAnimation* now = currentAnimation();
    if (now && thisFrame >= now->frameLast + 1) {
      ended = true;
      applyEnd(*now, true, dt);
    }
  }
  a = currentAnimation();
  if (!a) return;

  thisFrame = math::roundToInt(frame);
  const bool changed = thisFrame != lastFrame || nextFrameIn < 0;
  justChangedFrames_ = changed;
  if (changed) {
    const std::string& remembered = a->name;
    const SpriteAnimation* before = a;
    drawFrame(*a, thisFrame);
    if (nextFrameIn < 0) nextFrameIn += timePerFrame * 0.5f;
    onFrameChange();
    // Every message of this frame goes out, even when an earlier one started another animation;
    // the records stay where they are while the sheet lives. A held end frame this step already
    // went past is not announced twice.
    const bool sentAsPassed = ended && before == passed.animation && passed.contains(thisFrame) &&
                              (before->repeat == SpriteAnimation::RepeatStyle::StayAtEnd ||
                               before->repeat == SpriteAnimation::RepeatStyle::PingPong);
    if (!sentAsPassed)
      for (const AnimatedSpriteMessage& m : before->messages)
        if (m.frame == thisFrame) m.SendTo(myObject.get());
    const SpriteAnimation* after = currentAnimation();
    if (!after || after->name != remembered) {
      lastFrame = math::roundToInt(frame);
      return;
    }
    a = after;
  }
  if (ended) {
    onAnimationEnd();
    if (!a->messageOnEnd.empty() && myObject) World::callHandler(myObject.get(), a->messageOnEnd, {});
  }
  lastFrame = thisFrame;
}

AnimatedSprite::PassedFrames AnimatedSprite::passedFrames(const SpriteAnimation& a, int from, int to) const {
  const bool advanced = a.animationStyle == SpriteAnimation::AnimationStyle::Advanced;
  const int first = advanced ? 0 : a.frameFirst;
  const int last = advanced ? static_cast<int>(a.complexFrames.size()) - 1 : a.frameLast;
  const int dir = frameDirection > 0 ? 1 : -1;
  // The frame the step starts on went out already, unless nothing has been sent for it yet
  // (the first frame of an animation just started, shown at once but announced on the step).
  const int start = from == lastFrame ? from + dir : from;
  PassedFrames p{&a, 0, -1};
  if (dir > 0) {
    p.low = std::max(start, first);
    p.high = std::min(to - 1, last);
  } else {
    p.low = std::max(to + 1, first);
    p.high = std::min(start, last);
  }
  return p;
}

bool AnimatedSprite::sendPassed(const SpriteAnimation& a, const PassedFrames& p) {
  if (p.low > p.high) return true;
  const int dir = frameDirection > 0 ? 1 : -1;
  // The last frame gone past stands for the frame shown before the one landed on, so a new
  // animation started by the end is drawn and announced even when its first frame has the
  // number the figure showed before the step.
  const int lastPassed = dir > 0 ? p.high : p.low;
  const std::string& name = a.name;
  for (int f = dir > 0 ? p.low : p.high; f >= p.low && f <= p.high; f += dir) {
    for (const AnimatedSpriteMessage& m : a.messages)
      if (m.frame == f) m.SendTo(myObject.get());
    const SpriteAnimation* now = currentAnimation();
    if (!now || now->name != name || frameDirection == 0) {
      // A message started another animation (or stopped this one): as with the frame landed on,
      // the rest of this step belongs to it.
      lastFrame = math::roundToInt(frame);
      return false;
    }
  }
  lastFrame = lastPassed;
  return true;
}

float SpriteExtensions::UnitsPerPixel(const SpriteRenderer& r) {
  if (!r.sprite || r.sprite->rect.width <= 0) return 0;
  // The absolute scale keeps a mirrored object positive. A sprite 2 units wide at scale 1.5 and
  // 300 pixels across gives 0.01.
  const float worldWidth = r.localSize().x * std::fabs(r.transform()->lossyScale().x);
  return worldWidth / r.sprite->rect.width;
}

float SpriteExtensions::PixelsPerUnit(const SpriteRenderer& r) {
  const float u = UnitsPerPixel(r);
  // Zero passes through as zero instead of dividing by it.
  return u > 0 ? 1 / u : 0;
}

}  // namespace kit
