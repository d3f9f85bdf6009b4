/*
 * Records advertisement requests and, when the configuration and an installed presenter allow it,
 * puts up one house card at a time. Interstitials and videos go through fullScreen, which tries
 * the card first and then records the outcome, while banners are only recorded. EngineService has
 * its own initialised flag but shares the card, the records and the configuration with Controller.
 * Everything is kept on the current Run, split into State and Wiring so that a reset can drop the
 * first and leave the second. After a card went up, cardClosed has to be called before another can
 * follow.
 */
#include "engine/services/Advertising.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Run.h"
#include "engine/core/World.h"
#include "engine/services/Resources.h"

namespace pitch::ads {

namespace {

struct State {
  std::unique_ptr<Controller> controller;
  std::vector<Record> records;
  Config config;
  // Set by every load attempt, failed ones included, so a missing file is tried once and not again
  // at each request.
  bool configLoaded = false;
  bool engineInitialized = false;
  // Raised when the presenter returns true and lowered by cardClosed; tryCard and isReady both
  // answer false while it is set.
  bool cardUp = false;
};

// What the run hooked up: the house card and the name of the scene a request is made in.
struct Wiring {
  CardPresenter presenter;
  std::function<std::string()> sceneSource;
};

State& st() { return Run::current().get<State>(); }
CardPresenter& presenter() { return Run::current().get<Wiring>().presenter; }
std::function<std::string()>& sceneSource() { return Run::current().get<Wiring>().sceneSource; }

void ensureConfig() {
  if (!st().configLoaded) loadConfig(defaultConfigPath());
}

// Returns false without calling the presenter when house ads are off, a card is already up or no
// presenter is installed. A presenter that returns false leaves cardUp down, so the next request
// tries again.
bool tryCard(Request r) {
  State& s = st();
  if (!s.config.houseAds || s.cardUp || !presenter()) return false;
  s.cardUp = presenter()(r);
  return s.cardUp;
}

// Without a scene source the scene stays empty, and without a current world the time and frame
// stay 0.
void record(Request r, bool shown) {
  Record rec{r, sceneSource() ? sceneSource()() : std::string{}, 0, 0, shown};
  if (World* w = World::current()) {
    rec.gameTime = w->clock().time;
    rec.frame = w->clock().frameCount;
  }
  log::debug("advertisement: {} requested (scene \"{}\", {:.2f} s){}", requestName(r), rec.scene, rec.gameTime,
             shown ? "; house card shown" : "");
  // rec is moved from here, so the log line that reads it has to come first.
  st().records.push_back(std::move(rec));
}

// Interstitials and videos may put up the house card; banners never do.
void fullScreen(Request r) { record(r, tryCard(r)); }

}  // namespace

const char* requestName(Request r) {
  switch (r) {
    case Request::Banner:
      return "banner";
    case Request::CompleteInterstitial:
      return "pause/complete interstitial";
    case Request::LevelFailedInterstitial:
      return "level-failed interstitial";
    case Request::Video:
      return "video";
    case Request::EngineInitialize:
      return "engine initialise";
    case Request::EngineIsReady:
      return "engine is-ready";
    case Request::EngineShow:
      return "engine show";
  }
  // Reached only by a value outside the enumerators, such as one made by a cast.
  return "?";
}

Controller::Controller() {
  ensureConfig();
  log::info("advertisement: controller created ({})", st().config.houseAds ? "house card" : "no advertising network");
}

const Config& Controller::config() const { return st().config; }

Controller& Controller::instance() {
  State& s = st();
  if (!s.controller) {
    // The constructor is private, so std::make_unique could not call it. It also loads the
    // configuration, which is why gameId is read only afterwards.
    s.controller.reset(new Controller());
    EngineService::initialize(s.config.gameId);
  }
  return *s.controller;
}

bool Controller::exists() { return st().controller != nullptr; }

void Controller::requestBanner() { record(Request::Banner, false); }
void Controller::requestCompleteInterstitial() { fullScreen(Request::CompleteInterstitial); }
void Controller::requestLevelFailedInterstitial() { fullScreen(Request::LevelFailedInterstitial); }
void Controller::requestVideo() { fullScreen(Request::Video); }

void EngineService::initialize(std::string_view gameId) {
  ensureConfig();
  st().engineInitialized = true;
  record(Request::EngineInitialize, false);
  if (gameId.empty()) log::debug("advertisement: engine service initialised without a game identifier");
}

bool EngineService::isInitialized() { return st().engineInitialized; }

// Asking counts as a request too: each call adds a record, with shown false even when the answer
// is true.
bool EngineService::isReady() {
  ensureConfig();
  const bool ready = st().engineInitialized && st().config.houseAds && !st().cardUp;
  record(Request::EngineIsReady, false);
  return ready;
}

void EngineService::show() {
  ensureConfig();
  // Before initialize has run, the && skips the presenter, and the request is still recorded as
  // not shown.
  record(Request::EngineShow, st().engineInitialized && tryCard(Request::EngineShow));
}

void setCardPresenter(CardPresenter p) { presenter() = std::move(p); }
void cardClosed() { st().cardUp = false; }
bool cardShowing() { return st().cardUp; }
void setSceneNameSource(std::function<std::string()> source) { sceneSource() = std::move(source); }

const std::vector<Record>& records() { return st().records; }

int count(Request r) {
  int n = 0;
  for (const Record& rec : st().records) n += rec.request == r ? 1 : 0;
  return n;
}

std::string defaultConfigPath() { return Resources::assetPath("config/advertising.json"); }

bool loadConfig(const std::string& path) {
  std::string text;
  if (!readTextFile(path, text)) {
    st().configLoaded = true;
    st().config = {};
    if (errno == ENOENT)
      log::info("advertisement: no configuration at {}; no advertising network, nothing shown", path);
    else
      log::warning("advertisement: cannot read the configuration {} ({}); no advertising network, nothing shown", path,
                   readErrorText(errno));
    return false;
  }
  return loadConfigText(text, path);
}

// All or nothing: the settings in force go back to the defaults first, and the parsed ones replace
// them only after every key passed. With "houseAds": true followed by an unknown key, house ads
// stay off.
bool loadConfigText(std::string_view text, std::string_view source) {
  State& s = st();
  s.configLoaded = true;
  s.config = {};
  nlohmann::json root;
  try {
    // The last two arguments make parse throw on bad input and skip comments in the text.
    root = nlohmann::json::parse(text, nullptr, true, true);
  } catch (const nlohmann::json::exception& e) {
    log::warning("{}: not valid JSON ({}); no advertisements shown", source, e.what());
    return false;
  }
  if (!root.is_object()) {
    log::warning("{}: expected an object; no advertisements shown", source);
    return false;
  }
  Config c;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string& k = it.key();
    const nlohmann::json& v = it.value();
    if (k == "gameId" && v.is_string()) {
      c.gameId = v.get<std::string>();
    } else if (k == "houseAds" && v.is_boolean()) {
      c.houseAds = v.get<bool>();
    } else if (k == "houseCardSeconds" && v.is_number() && v.get<double>() > 0 && v.get<double>() <= 30) {
      // The range is above 0 and up to 30, whole numbers included: 5 and 30 pass, while 0 or 31
      // falls through to the else and rejects the whole file.
      c.houseCardSeconds = v.get<float>();
    } else {
      log::warning("{}: \"{}\" is not a known setting of the right type; no advertisements shown", source, k);
      return false;
    }
  }
  s.config = c;
  return true;
}

// Destroys the controller, so a reference taken from instance() earlier must not be used after
// this.
void resetForTests() {
  State& s = st();
  s = State();
}

}  // namespace pitch::ads
