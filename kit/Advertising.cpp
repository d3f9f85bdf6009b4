/*
 * Forwards the game's requests to two engine classes: Controller, reached through its one
 * instance, and EngineService, called statically. Callers depend only on this namespace.
 */
#include "kit/Advertising.h"

#include "engine/services/Advertising.h"

namespace kit::ads {

using Controller = pitch::ads::Controller;
using EngineService = pitch::ads::EngineService;

void touchController() { Controller::instance(); }
void requestBanner() { Controller::instance().requestBanner(); }
void requestCompleteInterstitial() { Controller::instance().requestCompleteInterstitial(); }
void requestLevelFailedInterstitial() { Controller::instance().requestLevelFailedInterstitial(); }
void requestVideo() { Controller::instance().requestVideo(); }
// The game identifier comes from the controller's configuration, so this call also creates the
// controller when nothing has used it before.
void initialiseEngineService() { EngineService::initialize(Controller::instance().config().gameId); }
bool engineAdvertisementReady() { return EngineService::isReady(); }
void showEngineAdvertisement() { EngineService::show(); }
void showEngineAdvertisementIfReady() {
  if (EngineService::isReady()) EngineService::show();
}

}  // namespace kit::ads
