// Hints name keys only to a player who has them: the cricket swing keys' line shows for a
// keyboard or a mouse and goes on a touch screen, as the player's last press says.

#include <gtest/gtest.h>

#include "engine/input/LastDevice.h"
#include "tests/game/CricketScene.h"

namespace {

using crickettest::CricketScene;
using pitch::input::Device;

TEST(KeyHints, TheCricketSwingKeysLineSpeaksOnlyToAPlayerWithKeys) {
  CricketScene s(3);
  ASSERT_TRUE(s.loaded());
  s.chooseBatting(0);
  s.chooseFielding(1);
  s.pressPlay();
  ASSERT_TRUE(s.toNextDelivery());
  pitch::GameObject* line = s.world().find("SwingControls")->transform()->find("Hint")->gameObject();
  struct Case {
    Device device;
    bool shown;
  };
  // Many taps of the swing keys on a touch screen never bring the keys' line back.
  for (const Case c : {Case{Device::Keyboard, true}, Case{Device::TouchScreen, false}, Case{Device::Mouse, true},
                       Case{Device::TouchScreen, false}}) {
    pitch::input::noteDevice(c.device);
    s.frames(2);
    EXPECT_EQ(line->activeSelf(), c.shown) << pitch::input::deviceName(c.device);
  }
}

}  // namespace
