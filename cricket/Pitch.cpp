/*
 * Measures swings against one delivery's time windows. Execute launches the ball and stamps the
 * game clock, and AttemptHit passes the time since that stamp to hitAt, so a release has to come
 * first. The timing grade is worked out from the windows alone and ignores the swing's side, so it
 * can be Perfect for a swing that hitAt calls a miss.
 */
#include "cricket/Pitch.h"

#include <algorithm>

#include "cricket/PitchData.h"
#include "engine/core/Time.h"
#include "kit/UtilityExtensions.h"

namespace cricket {

using namespace pitch;

void Pitch::StrikeTime::describe(StructFields<StrikeTime>& f) {
  f.field("time", &StrikeTime::time);
  f.field("onInputType", &StrikeTime::onInputType);
  f.field("hitType", &StrikeTime::hitType);
}

void Pitch::describe(StructFields<Pitch>& f) {
  describeLaunch(f);
  f.field("strikeTimes", &Pitch::strikeTimes);
  f.field("pitchStartTime", &Pitch::pitchStartTime);
  f.field("hitsWicket", &Pitch::hitsWicket);
  f.field("hitsWicketAtTime", &Pitch::hitsWicketAtTime);
}

void Pitch::Execute(Ball1& ball) {
  BallForce::Execute(ball);
  pitchStartTime = Time::time();
}

HitData::HitType Pitch::hitAt(StrikeType strike, float elapsed) const {
  for (const StrikeTime& s : strikeTimes)
    if ((s.onInputType == strike || s.onInputType == StrikeType::Either) &&
        kit::UtilityExtensions::BetweenInclusive(elapsed, s.time.min, s.time.max))
      return s.hitType;
  return HitData::HitType::NONE;
}

namespace {
kit::FloatRange ordered(kit::FloatRange r) { return r.min <= r.max ? r : kit::FloatRange{r.max, r.min}; }
}  // namespace

kit::FloatRange Pitch::perfectWindow() const {
  return strikeTimes.empty() ? kit::FloatRange{} : ordered(strikeTimes[0].time);
}

kit::FloatRange Pitch::goodWindow() const {
  kit::FloatRange good = perfectWindow();
  // Each window is compared with this fixed copy, not with the growing result, so array order
  // cannot shut one out. With a first window of 0.5 to 0.6, windows of 0.3 to 0.7 and 0.4 to 0.9
  // give 0.3 to 0.9, while 0.65 to 1.0 adds nothing.
  const kit::FloatRange perfect = good;
  for (const StrikeTime& s : strikeTimes) {
    const kit::FloatRange w = ordered(s.time);
    if (w.min <= perfect.min && w.max >= perfect.max) {
      good.min = std::min(good.min, w.min);
      good.max = std::max(good.max, w.max);
    }
  }
  return good;
}

Pitch::Timing Pitch::timingOf(float elapsed) const {
  const kit::FloatRange perfect = perfectWindow(), good = goodWindow();
  // Perfect is tested first because the good range contains it. Without windows both ranges are 0
  // to 0, so a positive elapsed time ends as Late.
  if (kit::UtilityExtensions::BetweenInclusive(elapsed, perfect.min, perfect.max)) return Timing::Perfect;
  if (kit::UtilityExtensions::BetweenInclusive(elapsed, good.min, good.max)) return Timing::Good;
  return elapsed < good.min ? Timing::Early : Timing::Late;
}

HitData::HitType Pitch::AttemptHit(StrikeType strike) const { return hitAt(strike, Time::time() - pitchStartTime); }

void PitchData::reflect(TypeBuilder<PitchData>& t) { t.field("pitches", &PitchData::pitches); }

}  // namespace cricket
