/*
 * Requests an interstitial twice, directly and through a delayed call.
 */
#include "frontend/MENULOADADS.h"

#include "engine/core/Registry.h"
#include "kit/Advertising.h"

namespace frontend {

void MENULOADADS::reflect([[maybe_unused]] pitch::TypeBuilder<MENULOADADS>& t) {
  t.handler("secondInterstitial", &MENULOADADS::secondInterstitial);
}

void MENULOADADS::start() {
  kit::ads::requestCompleteInterstitial();
  // The call goes by name, so this string must match the handler registered in reflect.
  invoke("secondInterstitial", 0.3f);
}

void MENULOADADS::secondInterstitial() { kit::ads::requestCompleteInterstitial(); }

}  // namespace frontend
