#pragma once
// The advertising service: the one controller the game asks for advertisements at fixed points
// (banners on menus, an interstitial at a pause or the end of a match, another when a level is
// lost, a video), and the engine's own advertisement service (initialise with the game's
// identifier, ask whether an advertisement is ready, show it).
//
// The game ships with no advertising network. Every request is recorded, with the scene and the
// game time it was made at, in the log and in a list the headless report writes out; by default
// nothing is shown and nothing ever waits. With "houseAds": true in assets/config/advertising.json
// an interstitial (or a video, or the engine service's show) puts up the house card: a full-screen
// card of the game's own modes that closes after a few seconds or at a touch. The card is drawn
// by whoever installs a card presenter (the app does, with a prefab); without one nothing shows.
//
// Requests are fire-and-forget. A request made while the card is up is recorded and shows
// nothing more, so a burst of requests never stacks cards.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pitch::ads {

enum class Request {
  Banner,
  CompleteInterstitial,     // at a pause or the end of a match
  LevelFailedInterstitial,  // a lost level or innings
  Video,
  EngineInitialize,
  EngineIsReady,
  EngineShow,
};
// "banner", "pause/complete interstitial", "level-failed interstitial", "video", "engine initialise",
// "engine is-ready", "engine show".
const char* requestName(Request r);

struct Record {
  Request request;
  std::string scene;  // active scene when asked; empty when no scene was running
  double gameTime;    // scaled seconds since the run started
  uint64_t frame;
  bool shown;  // the house card went up for it
};

struct Config {
  std::string gameId;             // the engine service's advertising game identifier
  bool houseAds = false;          // show the house card for interstitials and videos
  float houseCardSeconds = 2.0f;  // how long the card stays up, in real seconds
};

// The controller. It comes into being on the first call of instance(); creating it reads the
// configuration and initialises the service.
class Controller {
 public:
  static Controller& instance();
  static bool exists();

  void requestBanner();
  void requestCompleteInterstitial();
  void requestLevelFailedInterstitial();
  void requestVideo();

  const Config& config() const;

 private:
  Controller();
};

// The engine's own advertisement service. Not ready unless the house card is configured.
class EngineService {
 public:
  static void initialize(std::string_view gameId);
  static bool isInitialized();
  static bool isReady();
  // Shows the house card when ready; nothing otherwise.
  static void show();
};

// Draws the house card for a request and returns true when it went up. The card tells the
// service it closed through cardClosed().
using CardPresenter = std::function<bool(Request)>;
void setCardPresenter(CardPresenter presenter);
void cardClosed();
bool cardShowing();

// Where a record's scene name comes from (the scene module cannot be reached from here).
void setSceneNameSource(std::function<std::string()> source);

// Every request since the last reset, oldest first.
const std::vector<Record>& records();
int count(Request r);

// Reads the configuration from a file or a text; false (with a log line, keeping the defaults)
// when it cannot be read or is not an object of the known keys.
bool loadConfig(const std::string& path);
bool loadConfigText(std::string_view text, std::string_view source);
std::string defaultConfigPath();  // assets/config/advertising.json

// Forgets the controller, the records, the card and the configuration (the presenter and the
// scene-name source stay: the app installs them once per run).
void resetForTests();

}  // namespace pitch::ads
