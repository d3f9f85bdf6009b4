#pragma once
// The hit table: one authored launch from the bat per hit type. The hit type's name decides the
// outcome: "six", "four", "three", "two" and "out" are looked for in that order, and a name with
// none of them (NONE) is a miss. Every hit starts at this component's object: the bat's contact
// point.

#include <string_view>
#include <vector>

#include "cricket/BallForce.h"
#include "engine/core/Component.h"
#include "engine/render/RenderFields.h"

namespace cricket {

struct Hit : BallForce {
  // Puts the ball at the contact point, then launches it; no second end-of-delivery timer.
  void ExecuteForceOnly(Ball1& ball) override;
  static void describe(pitch::StructFields<Hit>& f) { describeLaunch(f); }
};

class HitData : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<HitData>& t);
  enum class HitType {
    sixRightBack = 0,
    sixLeftBack = 1,
    sixRightFront = 2,
    sixLeftFront = 3,
    fourRightWall = 4,
    fourLeftWall = 5,
    threeRight = 6,
    threeLeft = 7,
    twoRightFielder = 8,
    twoLeftFielder = 9,
    outLeft = 10,
    outRight = 11,
    outRight2 = 12,
    outLeft2 = 13,
    NONE = 14,
  };
  enum class Outcome { Six, Four, Three, Two, Out, Miss };

  static inline pitch::Ref<HitData> single;
  std::vector<Hit> hits;  // indexed by HitType, 0 to 13

  static const char* nameOf(HitType type);
  static Outcome outcomeOf(HitType type);
  // single's hit of that type; null when the table has none.
  static Hit* HitForType(HitType type);

  void awake() override;
};

}  // namespace cricket

namespace pitch {
PITCH_NAMED_ENUM(cricket::HitData::HitType, {"sixRightBack", 0}, {"sixLeftBack", 1}, {"sixRightFront", 2},
                 {"sixLeftFront", 3}, {"fourRightWall", 4}, {"fourLeftWall", 5}, {"threeRight", 6}, {"threeLeft", 7},
                 {"twoRightFielder", 8}, {"twoLeftFielder", 9}, {"outLeft", 10}, {"outRight", 11}, {"outRight2", 12},
                 {"outLeft2", 13}, {"NONE", 14});
}  // namespace pitch
