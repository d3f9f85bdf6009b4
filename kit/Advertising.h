#pragma once
// The game's door to the advertising service (engine/services/Advertising.h): the requests the
// game makes at fixed points (end of a match, pause, a lost innings, the menus). The game ships
// with no advertising network, so by default nothing shows and nothing waits; every request is
// recorded with its scene and game time for the log and the headless report.

namespace kit::ads {

// Obtains the controller, creating (and so initialising) the service on first use.
void touchController();
void requestBanner();
// The pause/complete interstitial.
void requestCompleteInterstitial();
void requestLevelFailedInterstitial();
void requestVideo();
// The engine's own advertisement service, initialised with the configured game identifier.
void initialiseEngineService();
bool engineAdvertisementReady();
void showEngineAdvertisement();
// Shown only when the service reports an advertisement ready.
void showEngineAdvertisementIfReady();

}  // namespace kit::ads
