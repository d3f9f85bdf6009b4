#pragma once
// The advertisement requests the game makes at fixed points (end of a match, pause, a lost
// innings, the menus). The game ships with no advertising network: every request is noted in
// the log, which is what tests and headless reports look at, and nothing is shown.

namespace kit::ads {

void requestBanner();
// The pause/complete interstitial.
void requestCompleteInterstitial();
void requestLevelFailedInterstitial();
void requestVideo();
// The engine's own advertisement service: shown only when it reports an advertisement ready.
void showEngineAdvertisementIfReady();
// Starts the engine's own advertisement service with the game's advertising identifier setting.
void initialiseEngineService();

}  // namespace kit::ads
