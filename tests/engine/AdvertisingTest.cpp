// The advertising service: the controller comes into being on first use, every request is
// recorded with its scene and game time, nothing shows without house advertisements, and the
// house card goes up once at a time and never for a banner.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/services/Advertising.h"

using namespace pitch;
using ads::Request;

namespace {

struct AdvertisingTest : testing::Test {
  std::vector<Request> presented;
  void SetUp() override {
    resetProcessState();
    // Turning the echo off does not stop the recording: the tests still find messages through
    // log::contains.
    log::setEcho(false);
    ads::setSceneNameSource([] { return std::string("TestScene"); });
    ads::setCardPresenter([this](Request r) {
      presented.push_back(r);
      // True tells the service that the card went up, so the record is marked as shown and the
      // card counts as showing until cardClosed.
      return true;
    });
  }
  void TearDown() override {
    // The presenter captures this fixture, so it must be unset before the fixture is destroyed.
    ads::setCardPresenter({});
    ads::setSceneNameSource({});
    resetProcessState();
  }
  // The empty object is a valid configuration that leaves house advertisements off.
  static void houseAds(bool on) { ASSERT_TRUE(ads::loadConfigText(on ? R"({"houseAds": true})" : "{}", "test")); }
};

}  // namespace

TEST_F(AdvertisingTest, TheControllerComesIntoBeingOnFirstUseAndInitialisesTheService) {
  houseAds(false);
  // Asking exists must not create the controller; instance does that.
  EXPECT_FALSE(ads::Controller::exists());
  EXPECT_FALSE(ads::EngineService::isInitialized());
  ads::Controller::instance();
  EXPECT_TRUE(ads::Controller::exists());
  EXPECT_TRUE(ads::EngineService::isInitialized());
  EXPECT_EQ(ads::count(Request::EngineInitialize), 1);
  // A second call returns the existing controller, so the count of initialisations stays at 1.
  ads::Controller::instance();
  EXPECT_EQ(ads::count(Request::EngineInitialize), 1);
  EXPECT_TRUE(log::contains("advertisement: controller created"));
}

TEST_F(AdvertisingTest, EveryRequestIsRecordedWithItsSceneAndGameTime) {
  houseAds(false);
  World world;
  // Moving the clock on before any request means a time left at zero would not match.
  world.frame(0.5);
  world.frame(0.25);
  ads::Controller& c = ads::Controller::instance();
  const struct {
    void (ads::Controller::*request)();
    Request kind;
    const char* name;
  } cases[] = {
      {&ads::Controller::requestBanner, Request::Banner, "banner"},
      {&ads::Controller::requestCompleteInterstitial, Request::CompleteInterstitial, "pause/complete interstitial"},
      {&ads::Controller::requestLevelFailedInterstitial, Request::LevelFailedInterstitial, "level-failed interstitial"},
      {&ads::Controller::requestVideo, Request::Video, "video"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    (c.*k.request)();
    // Records are appended, so the last one belongs to the request just made, whatever creating
    // the controller recorded earlier.
    const ads::Record& r = ads::records().back();
    EXPECT_EQ(r.request, k.kind);
    EXPECT_STREQ(ads::requestName(r.request), k.name);
    EXPECT_EQ(r.scene, "TestScene");
    EXPECT_NEAR(r.gameTime, world.clock().time, 1e-9);
    EXPECT_EQ(r.frame, world.clock().frameCount);
    EXPECT_FALSE(r.shown);
    EXPECT_TRUE(log::contains(std::string("advertisement: ") + k.name + " requested (scene \"TestScene\""));
  }
  EXPECT_TRUE(presented.empty());  // no advertising network: nothing is ever shown
}

TEST_F(AdvertisingTest, WithoutHouseAdvertisementsTheEngineServiceIsNeverReady) {
  houseAds(false);
  ads::EngineService::initialize("id");
  EXPECT_FALSE(ads::EngineService::isReady());
  ads::EngineService::show();
  EXPECT_TRUE(presented.empty());
  // The request is counted even though no card was shown.
  EXPECT_EQ(ads::count(Request::EngineShow), 1);
}

TEST_F(AdvertisingTest, TheHouseCardGoesUpOnceAtATimeAndNeverForABanner) {
  houseAds(true);
  ads::Controller& c = ads::Controller::instance();
  c.requestBanner();
  EXPECT_TRUE(presented.empty());
  EXPECT_TRUE(ads::EngineService::isReady());
  c.requestCompleteInterstitial();
  ASSERT_EQ(presented.size(), 1u);
  EXPECT_TRUE(ads::records().back().shown);
  EXPECT_TRUE(ads::cardShowing());
  // A burst of requests while the card is up is recorded and stacks nothing.
  c.requestLevelFailedInterstitial();
  // Both requests are refused while the first card is up, so presented stays at 1 and the newest
  // record is not shown.
  c.requestVideo();
  EXPECT_FALSE(ads::EngineService::isReady());
  EXPECT_EQ(presented.size(), 1u);
  EXPECT_FALSE(ads::records().back().shown);
  // Closing the card frees the place but does not replay the refused requests: presented grows to
  // 2 only with the new video request.
  ads::cardClosed();
  c.requestVideo();
  ASSERT_EQ(presented.size(), 2u);
  EXPECT_EQ(presented.back(), Request::Video);
  // Without this second close the show below would be refused as well, and the size would stay at
  // 2.
  ads::cardClosed();
  ads::EngineService::show();
  ASSERT_EQ(presented.size(), 3u);
  EXPECT_EQ(presented.back(), Request::EngineShow);
}

TEST_F(AdvertisingTest, ABadConfigurationKeepsTheDefaultsAndSaysWhy) {
  // In order: unparseable text, a root that is not an object, a wrong type, an unknown key, and a
  // card time too small and too large. The last three also hold a valid houseAds of true, so
  // finding it still false shows that a bad text is rejected whole.
  const char* bad[] = {"not json",
                       "[1, 2]",
                       R"({"houseAds": "yes"})",
                       R"({"houseAds": true, "colour": 1})",
                       R"({"houseAds": true, "houseCardSeconds": 0})",
                       R"({"houseAds": true, "houseCardSeconds": 600})"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // Clearing the log ties the file name found below to this text and not to an earlier one.
    log::clear();
    EXPECT_FALSE(ads::loadConfigText(text, "advertising.json"));
    EXPECT_FALSE(ads::Controller::instance().config().houseAds);
    EXPECT_TRUE(log::contains("advertising.json"));
  }
  // The controller already exists from the loop, so this also shows that a later load reaches it.
  ASSERT_TRUE(ads::loadConfigText(R"({"gameId": "g", "houseAds": true, "houseCardSeconds": 3.5})", "ok"));
  EXPECT_EQ(ads::Controller::instance().config().gameId, "g");
  EXPECT_FLOAT_EQ(ads::Controller::instance().config().houseCardSeconds, 3.5f);
}

// The headless report lists every request of a run with its scene and game time.
TEST(AdvertisingReport, TheHeadlessReportListsTheRequests) {
  const char* bin = std::getenv("PITCHSIDE_BIN");
  if (!bin) GTEST_SKIP() << "PITCHSIDE_BIN is not set (run through ctest)";
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("pitchside-ads-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  // A run of 1.5 seconds leaves room for the interstitial expected at about 0.9. The results come
  // from the report file, so the console output is dropped.
  const std::string cmd = std::string(bin) + " --headless --scene MainMenu --seconds 1.5 --seed 2 --data-dir " +
                          (dir / "data").string() + " --report " + (dir / "r.json").string() + " >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::ifstream in(dir / "r.json");
  const nlohmann::json report = nlohmann::json::parse(in);
  ASSERT_TRUE(report.contains("advertisements"));
  std::vector<std::string> kinds;
  for (const auto& a : report["advertisements"]) {
    EXPECT_EQ(a["scene"], "MainMenu");
    kinds.push_back(a["request"]);
    if (a["request"] == "pause/complete interstitial") {
      EXPECT_NEAR(a["time"].get<double>(), 0.9, 0.05);  // the loading overlay's
    }
    if (a["request"] == "banner") {
      EXPECT_LT(a["time"].get<double>(), 0.05);  // the menu's, at start
    }
  }
  // Comparing the whole list fixes both order and number: an extra, repeated or missing request
  // fails, and the service must be initialised before the first banner.
  EXPECT_EQ(kinds, (std::vector<std::string>{"engine initialise", "banner", "pause/complete interstitial"}));
  fs::remove_all(dir);
}
