/*
 * Judges a swing by the time since the release. Execute launches the ball and stamps the game
 * clock, AttemptHit subtracts that stamp, and hitAt searches the windows, so Execute must come
 * first on the same record.
 */
#include "cricket/Pitch.h"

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

// With windows Left 0.5 to 0.7, then Either 0.6 to 0.9, a left swing at 0.65 takes the first and a
// right swing the second.
HitData::HitType Pitch::hitAt(StrikeType strike, float elapsed) const {
  for (const StrikeTime& s : strikeTimes)
    if ((s.onInputType == strike || s.onInputType == StrikeType::Either) &&
        kit::UtilityExtensions::BetweenInclusive(elapsed, s.time.min, s.time.max))
      return s.hitType;
  return HitData::HitType::NONE;
}

HitData::HitType Pitch::AttemptHit(StrikeType strike) const { return hitAt(strike, Time::time() - pitchStartTime); }

void PitchData::reflect(TypeBuilder<PitchData>& t) { t.field("pitches", &PitchData::pitches); }

}  // namespace cricket
