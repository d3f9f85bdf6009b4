#pragma once
// The match clock on a HUD text. It advances on the fixed step, only while the match is being
// played, at 180 / `timeMatchOptions` match seconds per second.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace football {

class CoreGame;

class ScorerTimeHUD : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ScorerTimeHUD>& t);
  float timeMatch = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
  pitch::Ref<CoreGame> coreGame;
  int32_t timeMatchOptions = 5;

  void start() override;
  void fixedUpdate() override;

 private:
  void showText();
  char text_[16] = {};
};

}  // namespace football
