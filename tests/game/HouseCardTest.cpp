// The house card in the real game: with house advertisements on, an interstitial puts up the
// card of the game's own modes over the menu; it stays across a scene load, blocks the touches
// under it, goes after two seconds of real time even while the game is paused, and a touch
// closes it sooner. Play never waits for it.

#include "engine/core/Time.h"
#include "engine/services/Advertising.h"
#include "engine/ui/UiSystem.h"
#include "tests/game/SceneRun.h"

using pitch::ads::Request;
using scenetest::SceneRun;

namespace {
bool cardUp(SceneRun& run) { return run.find("HouseAdCard") != nullptr; }
}  // namespace

TEST(HouseCard, AnInterstitialShowsTheCardForTwoSecondsOfRealTime) {
  scenetest::DataDir dir;
  SceneRun run("MainMenu", dir.path());
  ASSERT_TRUE(pitch::ads::loadConfigText(R"({"houseAds": true, "houseCardSeconds": 2})", "test"));
  run.seconds(0.95);  // the loading overlay's interstitial at 0.9 s
  ASSERT_TRUE(cardUp(run));
  EXPECT_TRUE(pitch::ads::records().back().shown);
  pitch::Time::setTimeScale(0);  // a paused game still sees the card go
  const double shownAt = run.world().clock().unscaledTime;
  for (int i = 0; i < 600 && cardUp(run); ++i) run.frames(1);
  EXPECT_FALSE(cardUp(run));
  EXPECT_NEAR(run.world().clock().unscaledTime - shownAt, 2.0, 0.1);
  EXPECT_FALSE(pitch::ads::cardShowing());
}

TEST(HouseCard, ATouchClosesItAndNothingUnderItIsPressed) {
  scenetest::DataDir dir;
  SceneRun run("MainMenu", dir.path());
  ASSERT_TRUE(pitch::ads::loadConfigText(R"({"houseAds": true})", "test"));
  run.seconds(3.2);
  run.find("Canvas/Instructions")->setActive(false);
  pitch::World::callHandler(run.find("Canvas"), "ShopPanel", {});  // an interstitial, then the shop
  run.frames(1);
  ASSERT_TRUE(cardUp(run));
  run.find("Canvas/shop")->setActive(false);
  ASSERT_TRUE(run.tap("Canvas/Home/Play"));  // lands on the card
  EXPECT_FALSE(cardUp(run));
  EXPECT_FALSE(run.active("Canvas/SelectToPlayPanel"));
  ASSERT_TRUE(run.tap("Canvas/Home/Play"));
  run.frames(1);
  EXPECT_TRUE(run.active("Canvas/SelectToPlayPanel"));
}

TEST(HouseCard, TheCardStaysAcrossASceneLoad) {
  scenetest::DataDir dir;
  SceneRun run("MainMenu", dir.path());
  ASSERT_TRUE(pitch::ads::loadConfigText(R"({"houseAds": true})", "test"));
  run.frames(1);
  pitch::World::callHandler(run.find("Canvas"), "Trainingpanel", {});  // interstitial, then the shoot-out
  run.frames(1);
  EXPECT_EQ(run.scene(), "7.SimpleMatchLogic");
  EXPECT_TRUE(cardUp(run));
}
