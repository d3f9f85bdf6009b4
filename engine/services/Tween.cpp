/*
 * Steps objects from a start position or rotation to a target over time, shaped by easing curves.
 * The static Tween calls find the TweenSystem of the target's world and pass the request on; it
 * becomes a record in records_, which animate advances once per call. Stopping or replacing a
 * tween only sets its done flag, and animate erases flagged records after its loop, so indices
 * hold while completion handlers run. A record's start value is captured by begin, which has to
 * run before the first apply.
 */
#include "engine/services/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace pitch {

// The halves of the in-out curves meet at 0.5: the quadratic gives 2 * 0.25 = 0.5 from below and
// -1 + 3 * 0.5 = 0.5 from above.
float ease(Ease curve, float t) {
  t = math::clamp01(t);
  switch (curve) {
    case Ease::Linear:
      return t;
    case Ease::EaseInQuad:
      return t * t;
    case Ease::EaseOutQuad:
      return t * (2 - t);
    case Ease::EaseInOutQuad:
      return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
    case Ease::EaseInSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::EaseOutSine:
      return std::sin(t * kPi / 2);
    case Ease::EaseInOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::EaseInExpo:
      // The power alone gives 2^-10, about 0.001, at t = 0, so the ends are pinned to keep a tween
      // from jumping as it starts. EaseOutExpo has the same gap at t = 1.
      return t <= 0 ? 0 : (t >= 1 ? 1 : std::pow(2.0f, 10 * (t - 1)));
    case Ease::EaseOutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::EaseInOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
  }
  return t;
}

namespace {
// Summed frame times drift by a few ulps; a tween whose time is reached within this is done, so it
// ends in the frame a reader of the stated time expects.
double slack(float time) { return 1e-6 * std::max(1.0f, time); }

// A null `what` makes the lookup silent: stopping and counting are harmless without a system,
// while a lost move or turn is worth a warning.
TweenSystem* systemOf(const GameObject* go, const char* what) {
  if (!go) return nullptr;
  TweenSystem* s = go->world().system<TweenSystem>();
  if (!s && what) log::warning("tween: no TweenSystem in this world; {} of {} ignored", what, go->path());
  return s;
}
}  // namespace

TweenId Tween::moveTo(GameObject* target, const MoveToArgs& args) {
  TweenSystem* s = systemOf(target, "a move");
  return s ? s->moveTo(target, args) : 0;
}

TweenId Tween::lookTo(GameObject* target, const LookToArgs& args) {
  TweenSystem* s = systemOf(target, "a turn");
  return s ? s->lookTo(target, args) : 0;
}

void Tween::stop(GameObject* target) {
  if (TweenSystem* s = systemOf(target, nullptr)) s->stop(target);
}

bool Tween::isTweening(const GameObject* target) { return count(target) > 0; }

int Tween::count(const GameObject* target) {
  const TweenSystem* s = systemOf(target, nullptr);
  return s ? s->count(target) : 0;
}

// What every kind of tween takes from its arguments alike.
template <class Args>
TweenSystem::Record TweenSystem::recordFor(Kind kind, GameObject* target, const Args& args) {
  Record r;
  r.kind = kind;
  r.object = target;
  // Negative times count as zero. A zero time finishes on the first step, and a zero delay lets
  // add capture the start value at once.
  r.time = std::max(0.0f, args.time);
  r.delay = std::max(0.0f, args.delay);
  r.ease = args.easeType;
  r.loop = args.loopType;
  r.onComplete = args.onComplete;
  r.onCompleteTarget = args.onCompleteTarget;
  r.onCompleteParams = args.onCompleteParams;
  return r;
}

TweenId TweenSystem::moveTo(GameObject* target, const MoveToArgs& args) {
  if (!target) return 0;
  Record r = recordFor(Kind::Move, target, args);
  r.toPosition = args.position;
  r.isLocal = args.isLocal;
  return add(std::move(r));
}

TweenId TweenSystem::lookTo(GameObject* target, const LookToArgs& args) {
  if (!target) return 0;
  Record r = recordFor(Kind::Look, target, args);
  r.lookPoint = args.lookTarget;
  r.axis = args.axis;
  return add(std::move(r));
}

// Compares what was asked for, not the progress or the captured start. Coordinates are compared
// exactly, so a target that shifts even slightly is a new request.
bool TweenSystem::sameRequest(const Record& a, const Record& b) {
  if (a.kind != b.kind || a.time != b.time || a.delay != b.delay || a.ease != b.ease || a.loop != b.loop ||
      a.onComplete != b.onComplete || !(a.onCompleteTarget == b.onCompleteTarget) ||
      a.onCompleteParams != b.onCompleteParams)
    return false;
  if (a.kind == Kind::Move)
    return a.isLocal == b.isLocal && a.toPosition.x == b.toPosition.x && a.toPosition.y == b.toPosition.y &&
           a.toPosition.z == b.toPosition.z;
  return a.axis == b.axis && a.lookPoint.x == b.lookPoint.x && a.lookPoint.y == b.lookPoint.y &&
         a.lookPoint.z == b.lookPoint.z;
}

// Keeps at most one live record per object and kind, so a move and a turn can run side by side. A
// replaced tween ends without its completion handler being called.
TweenId TweenSystem::add(Record r) {
  GameObject* go = r.object.get();
  for (Record& o : records_) {
    if (o.done || o.kind != r.kind || !(o.object == go)) continue;
    if (sameRequest(o, r)) return o.id;
    o.done = true;  // a new target replaces the running tween of that kind
  }
  r.id = nextId_++;
  r.madeInFrame = go->world().frameIndex();
  if (r.delay <= 0) begin(r, go);
  records_.push_back(std::move(r));
  return records_.back().id;
}

void TweenSystem::begin(Record& r, GameObject* go) {
  Transform* t = go->transform();
  r.started = true;
  if (r.kind == Kind::Move) {
    r.fromPosition = r.isLocal ? t->localPosition() : t->position();
    return;
  }
  r.fromRotation = t->rotation();
  const Vec3 dir = r.lookPoint - t->position();
  // Closer than about 1e-6 units there is no usable direction. The turn still runs its full time,
  // holding its rotation, so its completion handler is called as usual.
  if (dir.sqrMagnitude() < 1e-12f) {
    r.toRotation = r.fromRotation;  // nothing to face from here
    return;
  }
  Quat to = Quat::lookRotation(dir);
  // Takes just the chosen Euler angle from the facing rotation: with axis Y, a start of (10, 20,
  // 30) and a facing of (5, 90, 0) give (10, 90, 30).
  if (r.axis != TweenAxis::All) {
    const Vec3 from = r.fromRotation.eulerAngles(), want = to.eulerAngles();
    Vec3 e = from;
    if (r.axis == TweenAxis::X) e.x = want.x;
    if (r.axis == TweenAxis::Y) e.y = want.y;
    if (r.axis == TweenAxis::Z) e.z = want.z;
    to = Quat::euler(e);
  }
  r.toRotation = to;
}

void TweenSystem::apply(const Record& r, GameObject* go, float fraction) {
  Transform* t = go->transform();
  if (r.kind == Kind::Move) {
    // At the end the stored target is used as it is, so interpolation rounding cannot leave the
    // object slightly off.
    const Vec3 p = fraction >= 1 ? r.toPosition : Vec3::lerpUnclamped(r.fromPosition, r.toPosition, fraction);
    if (r.isLocal)
      t->setLocalPosition(p);
    else
      t->setPosition(p);
    return;
  }
  t->setRotation(fraction >= 1 ? r.toRotation : Quat::slerp(r.fromRotation, r.toRotation, fraction));
}

void TweenSystem::animate(World& world, float dt) {
  const uint64_t frame = world.frameIndex();
  // Tweens made by a completion handler join the list but wait for the next frame.
  const size_t n = records_.size();
  // Loops by index up to the old size because a handler can grow records_, which may reallocate it
  // and would invalidate iterators.
  for (size_t i = 0; i < n; ++i) {
    Record& r = records_[i];
    if (r.done) continue;
    GameObject* go = r.object.get();
    if (!go || go->markedForDestroy()) {
      r.done = true;
      continue;
    }
    // An inactive object's tween is paused, delay included, and resumes where it was once the
    // object is active again.
    if (r.madeInFrame == frame || !go->activeInHierarchy()) continue;
    r.elapsed += dt;
    if (!r.started) {
      if (r.elapsed + slack(r.delay) < r.delay) continue;
      // Time beyond the delay counts towards the tween: with a delay of 0.5 and steps of 0.2, it
      // starts on the third step with 0.1 already elapsed.
      r.elapsed = std::max(0.0, r.elapsed - r.delay);
      begin(r, go);
    }
    const bool cycleEnds = r.elapsed + slack(r.time) >= r.time;
    // A zero time always ends the cycle, so this never divides by zero.
    const float progress = cycleEnds ? 1.0f : static_cast<float>(r.elapsed / r.time);
    const float eased = cycleEnds ? 1.0f : ease(r.ease, progress);
    // The way back mirrors the eased value, not the time: EaseOutQuad at half time gives 0.75, so
    // the object is at 0.25 of the path.
    apply(r, go, r.reverse ? 1.0f - eased : eased);
    if (!cycleEnds) continue;

    if (r.loop == TweenLoop::None) {
      r.done = true;
    } else {
      // With a time of 1 and 1.05 elapsed, the next cycle begins at 0.05. At most one cycle ends
      // per call, so the handler runs at most once per step.
      r.elapsed = std::max(0.0, r.elapsed - r.time);
      if (r.loop == TweenLoop::PingPong) r.reverse = !r.reverse;
    }
    if (r.onComplete.empty()) continue;
    // The handler may add tweens (and so move records_): take what the call needs first.
    const std::string handler = r.onComplete;
    const Value params = r.onCompleteParams;
    GameObject* receiver = r.onCompleteTarget ? r.onCompleteTarget.get() : go;
    World::callHandler(receiver, handler, params);
  }
  std::erase_if(records_, [](const Record& r) { return r.done; });
}

// Only flags the records, since a completion handler may call this while animate is looping over
// them.
void TweenSystem::stop(GameObject* target) {
  for (Record& r : records_)
    if (r.object == target) r.done = true;
}

void TweenSystem::stop(TweenId id) {
  for (Record& r : records_)
    if (r.id == id) r.done = true;
}

void TweenSystem::stopAll() {
  for (Record& r : records_) r.done = true;
}

// A tween still waiting out its delay counts as running; one whose object is gone does not.
bool TweenSystem::isRunning(TweenId id) const {
  for (const Record& r : records_)
    if (r.id == id) return !r.done && r.object;
  return false;
}

int TweenSystem::count(const GameObject* target) const {
  int c = 0;
  for (const Record& r : records_)
    if (!r.done && r.object.get() == target) ++c;
  return c;
}

size_t TweenSystem::activeCount() const {
  size_t c = 0;
  for (const Record& r : records_)
    if (!r.done && r.object) ++c;
  return c;
}

}  // namespace pitch
