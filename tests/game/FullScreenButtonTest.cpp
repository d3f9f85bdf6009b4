// The game's own full-screen buttons: the main menu's bar and the pause menus ask the platform to
// switch, and stay hidden where it cannot (a headless run, a browser without full screen).

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "tests/game/SceneRun.h"

namespace {

using pitch::Application;

TEST(FullScreenButton, AsksForFullScreenWhereThePlatformOffersItAndHidesElsewhere) {
  struct Case {
    const char* scene;
    const char* button;
  };
  for (const Case c : {Case{"MainMenu", "Canvas/TopBar/FullScreen"}, Case{"GamePlay", "PauseMenu/Menu/Card/FullScreen"},
                       Case{"matchstart", "Canvas/PauseMenu/Card/FullScreen"}}) {
    for (const bool offered : {false, true}) {
      SCOPED_TRACE(std::string(c.scene) + (offered ? ", offered" : ", not offered"));
      scenetest::DataDir dir;
      scenetest::Window window(1280, 720);
      window.offersFullscreen(offered);
      scenetest::SceneRun run(c.scene, dir.path());
      ASSERT_TRUE(run.loaded());
      run.seconds(4);  // past the menu's loading overlay
      if (run.active("Canvas/Instructions/Card/GotIt")) run.tap("Canvas/Instructions/Card/GotIt");
      pitch::GameObject* button = run.find(c.button);
      ASSERT_NE(button, nullptr);
      // A pause menu shows its card only when paused: the button is laid out there all the same.
      if (!button->transform()->parent()->gameObject()->activeInHierarchy()) {
        for (pitch::Transform* t = button->transform(); t; t = t->parent()) t->gameObject()->setActive(true);
        run.frames(1);
      }
      EXPECT_EQ(button->activeSelf(), offered);
      Application::takeFullscreenToggle();
      if (offered) {
        ASSERT_TRUE(run.tap(c.button));
        EXPECT_TRUE(Application::takeFullscreenToggle());
      }
    }
  }
}

}  // namespace
