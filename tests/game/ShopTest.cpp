// The menu's ball shop and coins on the real menu scene: buying at the price and one coin short,
// the balance label that shows what is left at once, the notice of a purchase the coins do not
// cover, putting a ball in use (the match ball's material, the spinning preview, the use buttons
// and their words) and what a restart keeps.

#include <string>

#include "engine/render/Material.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Settings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/ObjectRotation.h"
#include "frontend/Shop.h"
#include "frontend/mainmenuscript.h"
#include "tests/game/SceneRun.h"

using scenetest::SceneRun;

namespace {

const char* const kItem = "Canvas/shop/Card/Items/Item";

struct ShopMenu {
  explicit ShopMenu(const scenetest::DataDir& dir, int coins = -1) : run("MainMenu", dir.path()) {
    run.frames(1);
    if (coins >= 0) pitch::Settings::setInt("TotalCOins", coins);
    open();
  }
  void call(const char* handler) {
    pitch::World::callHandler(run.world().findObjectOfType<frontend::mainmenuscript>(), handler, {});
    run.frames(1);
  }
  void open() {
    run.find("Canvas/LoadingOverlay")->setActive(false);
    run.find("Canvas/Instructions")->setActive(false);
    call("ShopPanel");
    run.seconds(0.3);  // the panel's arrival
  }
  void close() { call("ShopClose"); }
  std::string item(int k, const std::string& rest = "") { return kItem + std::to_string(k) + rest; }
  bool tap(int k, const char* button) { return run.tap(item(k, std::string("/") + button)); }
  frontend::Shop* shop(int k, const char* ball) { return run.get<frontend::Shop>(item(k, std::string("/") + ball)); }
  std::string balanceLabel() { return run.get<pitch::ui::Text>("Canvas/shop/Card/Balance/Value")->text; }
  std::string text(const std::string& path) { return run.get<pitch::ui::Text>(path)->text; }
  bool noticeShown() { return run.active("Canvas/shop/Card/Notice"); }
  bool spinning(int k, const char* ball) {
    auto* r = run.get<frontend::ObjectRotation>(item(k, std::string("/") + ball));
    return r && r->enabled();
  }
  // The picture the use button shows (each item has its own sprite of the shared picture).
  pitch::TexturePtr useLook(int k) {
    pitch::SpritePtr s = run.get<pitch::ui::Image>(item(k, "/Use"))->sprite();
    return s ? s->texture : nullptr;
  }
  SceneRun run;
};

pitch::TexturePtr matchBallTexture() {
  pitch::MaterialPtr m = pitch::Material::findNamed("MatchBall");
  return m ? m->mainTexture() : nullptr;
}

}  // namespace

TEST(Shop, BuysAtExactlyThePriceAndNotOneCoinShort) {
  struct Case {
    int coins;
    bool bought;
    int left;
  };
  // The Blaze ball costs 150.
  for (const Case& c : {Case{150, true, 0}, Case{149, false, 149}, Case{400, true, 250}}) {
    SCOPED_TRACE(c.coins);
    scenetest::DataDir dir;
    ShopMenu m(dir, c.coins);
    ASSERT_EQ(m.shop(1, "Ball_Blaze")->Price, 150);
    EXPECT_EQ(m.balanceLabel(), std::to_string(c.coins));
    ASSERT_TRUE(m.tap(1, "Buy"));
    EXPECT_EQ(pitch::Settings::getInt("TotalCOins"), c.left);
    EXPECT_EQ(pitch::Settings::getInt("Ball_Blaze"), c.bought ? 1 : 0);
    EXPECT_EQ(m.run.active(m.item(1, "/Buy")), !c.bought);
    // The label shows what is left at once, and again when the shop opens.
    EXPECT_EQ(m.balanceLabel(), std::to_string(c.left));
    // A purchase the coins do not cover says so, with what is missing and how to earn it.
    EXPECT_EQ(m.noticeShown(), !c.bought);
    if (!c.bought) {
      EXPECT_EQ(m.text("Canvas/shop/Card/Notice/Title"), "Not enough coins: 1 more needed");
      EXPECT_NE(m.text("Canvas/shop/Card/Notice/Line").find("shoot-out"), std::string::npos);
      m.run.seconds(5);
      EXPECT_FALSE(m.noticeShown()) << "the notice goes by itself";
    }
    m.close();
    m.open();
    EXPECT_EQ(m.balanceLabel(), std::to_string(c.left));
    // A second press (only reachable when the purchase failed) changes nothing more.
    if (!c.bought) {
      m.tap(1, "Buy");
      EXPECT_EQ(pitch::Settings::getInt("TotalCOins"), c.left);
    }
  }
}

TEST(Shop, TheBalanceIsRightForTheNextPurchaseAtOnce) {
  // 300 coins: a ball of 250, then one of 150 that the 50 left do not cover.
  scenetest::DataDir dir;
  ShopMenu m(dir, 300);
  ASSERT_TRUE(m.tap(2, "Buy"));
  EXPECT_EQ(m.balanceLabel(), "50");
  EXPECT_FALSE(m.noticeShown());
  ASSERT_TRUE(m.tap(1, "Buy"));
  EXPECT_EQ(m.balanceLabel(), "50");
  EXPECT_TRUE(m.noticeShown());
  EXPECT_EQ(m.text("Canvas/shop/Card/Notice/Title"), "Not enough coins: 100 more needed");
  EXPECT_EQ(pitch::Settings::getInt("Ball_Blaze"), 0);
}

TEST(Shop, TheBallInUseDressesTheMatchBallSpinsAloneAndOutlastsARestart) {
  scenetest::DataDir dir;
  // The run's own picture of the ball (each run makes its pictures afresh).
  const auto blaze = [] { return pitch::textures::get("ball:#c62828:white"); };
  {
    ShopMenu m(dir, 1000);
    // At first the free classic ball is in use: its preview spins, its use button shows so.
    EXPECT_EQ(matchBallTexture(), pitch::textures::get("ball"));
    EXPECT_TRUE(m.spinning(0, "Ball_Classic"));
    EXPECT_FALSE(m.spinning(1, "Ball_Blaze"));
    const pitch::TexturePtr inUse = m.shop(0, "Ball_Classic")->UsingSprite->texture;
    EXPECT_EQ(m.useLook(0), inUse);
    EXPECT_EQ(m.text(m.item(0, "/Use/Label")), "In use");
    EXPECT_EQ(m.text(m.item(1, "/Use/Label")), "Use");

    // A ball not bought cannot be put in use.
    m.shop(2, "Ball_Ocean")->UseBall();
    EXPECT_EQ(matchBallTexture(), pitch::textures::get("ball"));

    ASSERT_TRUE(m.tap(1, "Buy"));
    ASSERT_TRUE(m.tap(1, "Use"));  // under the buy button, reachable once it is gone
    EXPECT_EQ(matchBallTexture(), blaze());
    EXPECT_EQ(pitch::Settings::getString("BallInUse"), "ball:#c62828:white");
    EXPECT_TRUE(m.spinning(1, "Ball_Blaze"));
    for (auto [k, ball] : {std::pair{0, "Ball_Classic"}, {2, "Ball_Ocean"}, {5, "Ball_Night"}})
      EXPECT_FALSE(m.spinning(k, ball)) << ball;
    EXPECT_EQ(m.useLook(1), inUse);
    EXPECT_NE(m.useLook(0), inUse);
    EXPECT_EQ(m.text(m.item(1, "/Use/Label")), "In use");
    EXPECT_EQ(m.text(m.item(0, "/Use/Label")), "Use");
  }
  // The game again on the same store: the bought ball is still in use, in the menu and the shop.
  ShopMenu again(dir);
  EXPECT_EQ(matchBallTexture(), blaze());
  EXPECT_FALSE(again.run.active(again.item(1, "/Buy")));
  EXPECT_TRUE(again.spinning(1, "Ball_Blaze"));
  EXPECT_FALSE(again.spinning(0, "Ball_Classic"));
  EXPECT_EQ(again.useLook(1), again.shop(1, "Ball_Blaze")->UsingSprite->texture);
}

TEST(Shop, CoinsPanelShowsTheBalance) {
  scenetest::DataDir dir;
  ShopMenu m(dir, 730);
  m.close();
  m.call("CoinsPanel");
  EXPECT_EQ(m.run.get<pitch::ui::Text>("Canvas/coins/Card/Balance/Value")->text, "730");
}
