#include "football/ScorerTimeHUD.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/services/Settings.h"
#include "football/CoreGame.h"
#include "football/MatchCommon.h"

namespace football {

using namespace pitch;

void ScorerTimeHUD::start() {
  coreGame = world().findObjectOfType<CoreGame>();
  const int stored = Settings::hasKey("TimeMatch") ? Settings::getInt("TimeMatch", kDefaultLength) : kDefaultLength;
  // A huge length would make a match that never ends (the clock stays at minute 0).
  timeMatchOptions = stored < 1 ? kDefaultLength : std::min(stored, kLongestLength);
  if (timeMatchOptions != stored)
    log::warning("settings: \"TimeMatch\" {} is outside 1 to {}; the match uses {}", stored, kLongestLength,
                 timeMatchOptions);
}

void ScorerTimeHUD::fixedUpdate() {
  // A stored length of 0 or less would stop or reverse the clock; such a store is read as the
  // default length rather than freezing the match forever.
  const int length = timeMatchOptions > 0 ? timeMatchOptions : kDefaultLength;
  // The state stays PLAYING after the final whistle; a clock running on under the end panel would
  // show a time the match never reached, so it holds the whistle's time.
  if (coreGame && coreGame->GetState() == CoreGame::InGameState::PLAYING && !coreGame->end)
    timeMatch += Time::deltaTime() * 180.0f / static_cast<float>(length);
  const int t = static_cast<int>(timeMatch * 100.0f);
  minutes = t / 6000;
  seconds = (t % 6000) / 100;
  showText();
}

void ScorerTimeHUD::showTime(float matchSeconds) {
  const int t = static_cast<int>(std::max(0.0f, matchSeconds) * 100.0f);
  show(t / 6000, (t % 6000) / 100);
}

void ScorerTimeHUD::show(int32_t m, int32_t s) {
  char buf[sizeof text_];
  std::snprintf(buf, sizeof buf, "%02d:%02d", m, s);
  if (std::char_traits<char>::compare(buf, text_, sizeof buf) == 0) return;
  std::char_traits<char>::copy(text_, buf, sizeof buf);
  football::setText(gameObject(), text_);
}

void ScorerTimeHUD::reflect([[maybe_unused]] pitch::TypeBuilder<ScorerTimeHUD>& t) {
  t.field("timeMatch", &ScorerTimeHUD::timeMatch);
  t.field("minutes", &ScorerTimeHUD::minutes);
  t.field("seconds", &ScorerTimeHUD::seconds);
  t.field("coreGame", &ScorerTimeHUD::coreGame);
  t.field("timeMatchOptions", &ScorerTimeHUD::timeMatchOptions);
}

}  // namespace football
