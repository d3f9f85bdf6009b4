/*
 * Sets the frame rate and time scale, then runs two timers side by side: the overlay routine and a
 * delayed ad request. The request goes out at 0.9 seconds and the overlay closes at 2.8 + 0.3 =
 * 3.1, whether or not an ad has appeared.
 */
#include "frontend/loadingads.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "frontend/MenuCommon.h"
#include "kit/Advertising.h"

namespace frontend {

void loadingads::reflect([[maybe_unused]] pitch::TypeBuilder<loadingads>& t) {
  t.field("sound", &loadingads::sound);
  t.handler("showInter", &loadingads::showInter);
}

void loadingads::start() {
  pitch::Time::setTargetFrameRate(60);
  pitch::Time::setTimeScale(1);
  startRoutine(overlay());
  invoke("showInter", 0.9f);
}

void loadingads::showInter() { kit::ads::requestCompleteInterstitial(); }

pitch::Routine loadingads::overlay() {
  co_await pitch::WaitSeconds{2.8f};
  co_await pitch::WaitSeconds{0.3f};
  // The music first: hiding the overlay's own object ends this routine.
  show(sound, true);
  gameObject()->setActive(false);
}

}  // namespace frontend
