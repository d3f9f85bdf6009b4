#pragma once
// One authored delivery: a launch from the bowler's hand, the windows after the release in which
// a swing to a given side makes a given hit, and whether the ball goes on to hit the stumps and
// when. The first window (in array order) that matches the swing's side and time decides.

#include <vector>

#include "cricket/BallForce.h"
#include "cricket/HitData.h"
#include "kit/FloatRange.h"

namespace cricket {

struct Pitch : BallForce {
  enum class StrikeType { Either = 0, Left = 1, Right = 2 };
  struct StrikeTime {
    kit::FloatRange time;  // seconds after the release, both ends included, either order
    StrikeType onInputType = StrikeType::Either;
    HitData::HitType hitType = HitData::HitType::NONE;
    static void describe(pitch::StructFields<StrikeTime>& f);
  };

  std::vector<StrikeTime> strikeTimes;
  float pitchStartTime = 0;  // game-clock time of this record's last release
  bool hitsWicket = false;
  float hitsWicketAtTime = 1;

  void Execute(Ball1& ball) override;
  // The hit a swing to `strike` makes now; NONE outside every window.
  HitData::HitType AttemptHit(StrikeType strike) const;
  // The same for a swing `elapsed` seconds after the release.
  HitData::HitType hitAt(StrikeType strike, float elapsed) const;

  // How a swing that meets the ball `elapsed` seconds after the release was timed, as the player
  // is told: inside the first window (the one the delivery is authored around) is perfect; inside
  // every window that holds it, good; before or after those, early or late.
  enum class Timing { Early, Good, Perfect, Late };
  Timing timingOf(float elapsed) const;
  kit::FloatRange perfectWindow() const;  // ordered, min <= max; 0..0 without windows
  kit::FloatRange goodWindow() const;

  static void describe(pitch::StructFields<Pitch>& f);
};

}  // namespace cricket

namespace pitch {
PITCH_NAMED_ENUM(cricket::Pitch::StrikeType, {"Either", 0}, {"Left", 1}, {"Right", 2});
}  // namespace pitch
