#include "kit/Advertising.h"

#include "engine/core/Log.h"

namespace kit::ads {

void requestBanner() { pitch::log::debug("advertisement: banner requested"); }
void requestCompleteInterstitial() { pitch::log::debug("advertisement: pause/complete interstitial requested"); }
void requestLevelFailedInterstitial() { pitch::log::debug("advertisement: level-failed interstitial requested"); }
void requestVideo() { pitch::log::debug("advertisement: video requested"); }
void showEngineAdvertisementIfReady() {}
void initialiseEngineService() { pitch::log::debug("advertisement: engine service initialised"); }

}  // namespace kit::ads
