#pragma once
// A penalty-area volume: a keeper that strays more than `kLeash` units from it is sent home, unless it
// is in the middle of a dive.

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace football {

class CoreGame;
class GoalKeeperr;

class Areaa : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Areaa>& t);
  pitch::Ref<GoalKeeperr> goalkeeper;
  pitch::Ref<CoreGame> coreGame;

  static constexpr float kLeash = 5;

  void start() override;
  void update() override;
};

}  // namespace football
