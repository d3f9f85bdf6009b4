#pragma once
// The score on the HUD: "<local>    <visiting>", refreshed after every frame's handlers.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace football {

class CoreGame;

class ScoreHUD : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<ScoreHUD>& t);
  pitch::Ref<CoreGame> coreGame;

  void start() override;
  void lateUpdate() override;

 private:
  // What the text shows, so a frame without a goal writes nothing.
  int32_t shownLocal_ = -1;
  int32_t shownVisiting_ = -1;
};

}  // namespace football
