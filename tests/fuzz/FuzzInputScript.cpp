// Scripted input: a script is refused whole or plays through the input path frame by frame.
#include "engine/core/Screen.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::setUp();
  pitch::Screen::setSize(1280, 720);
  pitch::World world;
  pitch::InputSystem input;
  pitch::ScriptedInput script;
  world.addSystem(&input);
  world.addSystem(&script);
  if (!script.loadText(fuzz::text(data, size), "fuzz.json")) return 0;
  for (int frame = 0; frame < 240 && !script.finished(); ++frame) world.frame(1.0 / 30);
  return 0;
}
