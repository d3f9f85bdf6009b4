// Hints name keys only to a player who has them: the cricket swing hint names the keys for a
// keyboard or a mouse and speaks of taps on a touch screen, as the player's last press says.

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/input/LastDevice.h"
#include "engine/render/TextMesh.h"
#include "tests/game/CricketScene.h"

namespace {

using crickettest::CricketScene;
using pitch::input::Device;

TEST(KeyHints, TheCricketSwingHintNamesKeysOnlyToAPlayerWithKeys) {
  CricketScene s(3);
  ASSERT_TRUE(s.loaded());
  s.chooseBatting(0);
  s.chooseFielding(1);
  s.pressPlay();
  ASSERT_TRUE(s.toNextDelivery());
  auto* line =
      s.world().find("SwingControls")->transform()->find("Hint")->gameObject()->getComponent<pitch::TextMesh>();
  ASSERT_NE(line, nullptr);
  struct Case {
    Device device;
    bool keys;
  };
  // Many taps on a touch screen never bring the keys back.
  for (const Case c : {Case{Device::Keyboard, true}, Case{Device::TouchScreen, false}, Case{Device::Mouse, true},
                       Case{Device::TouchScreen, false}}) {
    pitch::input::noteDevice(c.device);
    s.frames(2);
    std::string text = line->text;
    for (char& ch : text) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    const bool named = text.find("left") != std::string::npos;
    EXPECT_EQ(named, c.keys) << pitch::input::deviceName(c.device) << ": \"" << line->text << "\"";
  }
}

}  // namespace
