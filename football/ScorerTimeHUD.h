#pragma once
// The match clock on a HUD text. It advances on the fixed step, only while the match is being
// played, at 180 / `timeMatchOptions` match seconds per second: with the default stored length
// "TimeMatch" the 61 minutes take 102 seconds of play. A stored length is taken within 1 to
// `kLongestLength` (a match of 20 seconds to 10 minutes); a longer one is the longest, and one
// below 1 reads as the default.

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

  static constexpr int32_t kDefaultLength = 5;
  static constexpr int32_t kLongestLength = 30;

  void start() override;
  void fixedUpdate() override;

  // Shows another time than the clock's (a replay's recorded moment), the clock itself
  // unchanged; showClock() puts the clock's own time back.
  void showTime(float matchSeconds);
  void showClock() { show(minutes, seconds); }

 private:
  void showText() { show(minutes, seconds); }
  void show(int32_t m, int32_t s);
  char text_[16] = {};
};

}  // namespace football
