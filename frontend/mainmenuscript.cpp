/*
 * Turns menu button presses into three kinds of action: switching panel objects on or off, loading
 * a scene by number, and opening a page by its settings key. Most actions finish inside the
 * handler. The delayed ones run in two halves, the first showing a loading overlay and scheduling
 * the second by name through invoke, the second loading the scene or swapping the overlay for a
 * panel. The panels' own visibility is the only menu state, so what is on screen depends on the
 * order in which handlers ran.
 */
#include "frontend/mainmenuscript.h"

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Links.h"
#include "frontend/MenuCommon.h"
#include "kit/Advertising.h"

namespace frontend {

namespace {
// These go to loadScene as plain numbers, so they must be kept in step with the game's scene
// numbering; the compiler cannot notice a mismatch.
constexpr int kShootoutScene = 7;
constexpr int kCricketScene = 8;
}  // namespace

// The names are plain strings that must stay in step with their users. "loadcric", "Soon" and
// "win1" to "win4" are also the names handed to invoke, so renaming one means changing both
// places.
void mainmenuscript::reflect([[maybe_unused]] pitch::TypeBuilder<mainmenuscript>& t) {
  t.field("CommingSoonPanel", &mainmenuscript::CommingSoonPanel);
  t.field("shop", &mainmenuscript::shop);
  t.field("coins", &mainmenuscript::coins);
  t.field("SelectToPlayPanel", &mainmenuscript::SelectToPlayPanel);
  t.field("slideteamselection", &mainmenuscript::slideteamselection);
  t.field("panel2", &mainmenuscript::panel2);
  t.field("clubdetails", &mainmenuscript::clubdetails);
  t.field("Loading2", &mainmenuscript::Loading2);
  t.field("cricketLoading", &mainmenuscript::cricketLoading);
  t.field("SoonPanel", &mainmenuscript::SoonPanel);
  t.field("winner1", &mainmenuscript::winner1);
  t.field("winner2", &mainmenuscript::winner2);
  t.field("winner3", &mainmenuscript::winner3);
  t.field("winner4", &mainmenuscript::winner4);
  t.handler("CommingSoonPanelActive", &mainmenuscript::CommingSoonPanelActive);
  t.handler("Close", &mainmenuscript::Close);
  t.handler("ShopPanel", &mainmenuscript::ShopPanel);
  t.handler("ShopClose", &mainmenuscript::ShopClose);
  t.handler("CoinsPanel", &mainmenuscript::CoinsPanel);
  t.handler("CoinClose", &mainmenuscript::CoinClose);
  t.handler("Trainingpanel", &mainmenuscript::Trainingpanel);
  t.handler("SideSelection", &mainmenuscript::SideSelection);
  t.handler("SelectToplay", &mainmenuscript::SelectToplay);
  t.handler("panel2Open", &mainmenuscript::panel2Open);
  t.handler("Clubdetailsopen", &mainmenuscript::Clubdetailsopen);
  t.handler("Cricket", &mainmenuscript::Cricket);
  t.handler("loadcric", &mainmenuscript::loadcric);
  t.handler("Load2Ads", &mainmenuscript::Load2Ads);
  t.handler("Soon", &mainmenuscript::Soon);
  t.handler("Winner1", &mainmenuscript::Winner1);
  t.handler("Winner2", &mainmenuscript::Winner2);
  t.handler("Winner3", &mainmenuscript::Winner3);
  t.handler("Winner4", &mainmenuscript::Winner4);
  t.handler("win1", &mainmenuscript::win1);
  t.handler("win2", &mainmenuscript::win2);
  t.handler("win3", &mainmenuscript::win3);
  t.handler("win4", &mainmenuscript::win4);
  t.handler("LiveCricket", &mainmenuscript::LiveCricket);
  t.handler("LiveFootball", &mainmenuscript::LiveFootball);
  t.handler("LiveStreamingCricket", &mainmenuscript::LiveStreamingCricket);
  t.handler("LiveStreamingFootball", &mainmenuscript::LiveStreamingFootball);
  t.handler("RateUS", &mainmenuscript::RateUS);
  t.handler("More", &mainmenuscript::More);
  t.handler("Pool", &mainmenuscript::Pool);
  t.handler("GirlShooting", &mainmenuscript::GirlShooting);
  t.handler("PoolGamers", &mainmenuscript::PoolGamers);
  t.handler("Privacy", &mainmenuscript::Privacy);
}

void mainmenuscript::start() {
  pitch::Screen::setKeepAwake(true);
  kit::ads::requestBanner();
}

void mainmenuscript::CommingSoonPanelActive() { show(CommingSoonPanel, true); }
void mainmenuscript::Close() { show(CommingSoonPanel, false); }

void mainmenuscript::ShopPanel() {
  kit::ads::requestCompleteInterstitial();
  show(shop, true);
}

// Closing ends on SelectToPlayPanel whether or not it was showing when the shop was opened;
// CoinClose does the same.
void mainmenuscript::ShopClose() {
  show(shop, false);
  show(SelectToPlayPanel, true);
}

void mainmenuscript::CoinsPanel() {
  kit::ads::requestCompleteInterstitial();
  show(coins, true);
}

void mainmenuscript::CoinClose() {
  show(coins, false);
  show(SelectToPlayPanel, true);
}

// Unlike Cricket, this loads at once, with no overlay or wait. The request comes before the load,
// so it is recorded under the menu's scene.
void mainmenuscript::Trainingpanel() {
  kit::ads::requestCompleteInterstitial();
  pitch::SceneManager::loadScene(kShootoutScene);
}

void mainmenuscript::SideSelection() { show(slideteamselection, true); }
void mainmenuscript::SelectToplay() { show(SelectToPlayPanel, true); }

void mainmenuscript::panel2Open() {
  kit::ads::requestCompleteInterstitial();
  show(panel2, true);
}

void mainmenuscript::Clubdetailsopen() {
  kit::ads::requestCompleteInterstitial();
  show(clubdetails, true);
}

void mainmenuscript::Cricket() {
  show(cricketLoading ? cricketLoading : Loading2, true);
  kit::ads::requestCompleteInterstitial();
  // The wait counts game time: a press at 10 s runs loadcric at 13 s. The overlay goes up first so
  // that it covers the whole wait.
  invoke("loadcric", kLoadingWait);
}

void mainmenuscript::loadcric() { pitch::SceneManager::loadScene(kCricketScene); }

// First half of the pair with Soon, which takes Loading2 down again before it shows SoonPanel.
void mainmenuscript::Load2Ads() {
  show(Loading2, true);
  kit::ads::requestCompleteInterstitial();
  invoke("Soon", kLoadingWait);
}

void mainmenuscript::Soon() {
  show(Loading2, false);
  show(SoonPanel, true);
}

// Shared first half of the four winner buttons. The step must be a registered handler name:
// Winner2 passes "win2", which three seconds later calls showWinner with winner2.
void mainmenuscript::winnerAfterLoading(const char* step) {
  show(Loading2, true);
  kit::ads::requestCompleteInterstitial();
  invoke(step, kLoadingWait);
}

// Only Loading2 is hidden here; a winner panel already showing stays active beside the new one.
void mainmenuscript::showWinner(const pitch::Ref<pitch::GameObject>& panel) {
  show(Loading2, false);
  show(panel, true);
}

// Page addresses live in the links settings; only http and https addresses are opened.
void mainmenuscript::LiveCricket() { pitch::Links::open("liveCricketFixtures"); }
// The argument is a settings key, not an address, so it must match an entry there exactly.
void mainmenuscript::LiveFootball() { pitch::Links::open("liveFootballScores"); }
void mainmenuscript::LiveStreamingCricket() { pitch::Links::open("liveStreamingCricket"); }
void mainmenuscript::LiveStreamingFootball() { pitch::Links::open("liveStreamingFootball"); }
void mainmenuscript::RateUS() { pitch::Links::open("storePage"); }
void mainmenuscript::More() { pitch::Links::open("developerPage"); }
void mainmenuscript::Pool() { pitch::Links::open("otherGamePool"); }
void mainmenuscript::GirlShooting() { pitch::Links::open("otherGameGirlShooting"); }
void mainmenuscript::PoolGamers() { pitch::Links::open("otherGamePoolGamers"); }
void mainmenuscript::Privacy() { pitch::Links::open("privacyPolicy"); }

}  // namespace frontend
