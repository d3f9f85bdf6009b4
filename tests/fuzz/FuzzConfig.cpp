// The configuration files: the first byte picks the reader (the links table, the advertising
// configuration, the input configuration, or the player's own controls.json beside the store)
// and the rest is its file. Each takes what it can use and logs the rest, never more.
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/services/Advertising.h"
#include "engine/services/Links.h"
#include "engine/services/Settings.h"
#include "kit/CustomInput.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  ::setenv("PITCHSIDE_NO_BROWSER", "1", 1);  // a link opened is recorded, no browser started
  if (size == 0) return 0;
  const std::string_view file = fuzz::text(data + 1, size - 1);
  switch (data[0] % 4) {
    case 0:
      pitch::Links::loadConfigText(file, "links.json");
      pitch::Links::open("storePage");
      break;
    case 1:
      pitch::ads::loadConfigText(file, "advertising.json");
      break;
    case 2:
      pitch::Input::loadConfigText(file, "input.json");
      pitch::Input::getAxis("Horizontal");
      break;
    default: {
      const fuzz::fs::path dir = fuzz::scratch() / "controls";
      fuzz::fs::create_directories(dir);
      pitch::Settings::open(dir.string());
      fuzz::writeFile(dir / "controls.json", file);
      kit::CustomInput::reset();
      pitch::World world;
      world.createObject("CustomInput")->addComponent<kit::CustomInput>();
      world.frame(1.0 / 60);
      kit::CustomInput::GetAxis("Football", "Horizontal");
      kit::CustomInput::GetKeyDown("Football", "Shoot");
      kit::CustomInput::reset();
      break;
    }
  }
  return 0;
}
