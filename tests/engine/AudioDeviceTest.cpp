#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace pitch {
namespace {

// Steps frames until `done` holds. The device runs on its own thread in real time, so the
// test waits for what it does; the bound only keeps a broken device from hanging the run.
bool frameUntil(World& w, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    w.frame(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Sets an environment variable for one scope, or unsets it when value is null, then restores what
// was there. had_ tells a variable that was empty from one that was unset. The name is kept as a
// bare pointer, so it must outlive the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = getenv(name)) old_ = old, had_ = true;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

TEST(AudioDevice, OpensSdlOrFallsBackToSilence) {
  struct Case {
    const char* env;     // SDL_AUDIODRIVER
    const char* driver;  // AudioConfig::driver
    bool sdl;
  };
  const Case kCases[] = {
      {"dummy", "", true},
      {nullptr, "dummy", true},
      {nullptr, "no_such_driver", false},
      {"no_such_driver", "", false},
  };
  log::setEcho(false);
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "env " << (c.env ? c.env : "(unset)") << " driver " << c.driver);
    log::clear();
    // Must come before sys, which picks its driver while being constructed.
    ScopedEnv env("SDL_AUDIODRIVER", c.env);
    AudioSystem sys(AudioConfig{.driver = c.driver});
    EXPECT_EQ(sys.isSilent(), !c.sdl);
    EXPECT_STREQ(sys.device().name(), c.sdl ? "sdl" : "silent");
    EXPECT_EQ(log::contains("no sound device"), !c.sdl);
    if (c.sdl) {
      EXPECT_EQ(static_cast<SdlAudioDevice&>(sys.device()).driver(), "dummy");
    }
  }
  log::setEcho(true);
}

// SDL's disk driver starts but cannot open a file in a folder that is not there: a device that
// will not open, as on a machine without a sound card.
TEST(AudioDevice, ADeviceThatWillNotOpenKeepsSdlAudioUntilTheSystemGoes) {
  ScopedEnv file("SDL_DISKAUDIOFILE", "/nonexistent-folder/pitchside-audio.raw");
  log::setEcho(false);
  // Held as the window holds it; a failed device must give back only what it took.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0);
  {
    AudioSystem sys(AudioConfig{.driver = "disk"});
    EXPECT_TRUE(sys.isSilent());
    EXPECT_NE(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  }
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
  EXPECT_NE(SDL_WasInit(SDL_INIT_EVENTS), 0u);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
  log::setEcho(true);
}

TEST(AudioDevice, SdlDeviceMixesOnItsOwnThread) {
  ScopedEnv env("SDL_AUDIODRIVER", "dummy");
  AudioListener::resetForTests();
  AudioSystem sys;
  ASSERT_FALSE(sys.isSilent());
  sys.clips().describe("tone",
                       R"({"duration": 0.25, "layers": [{"wave": "square", "freq": 441, "attack": 0, "release": 0}]})");
  World w;
  w.addSystem(&sys);
  auto* s = w.createObject("speaker")->addComponent<AudioSource>();
  s->clip = "tone";
  s->loop = true;
  s->play();

  const uint64_t before = sys.mixer().framesMixed();
  EXPECT_TRUE(frameUntil(w, [&] { return sys.mixer().lastPeak() > 0.9f; }));
  EXPECT_GT(sys.mixer().framesMixed(), before);
  EXPECT_TRUE(frameUntil(w, [&] { return s->time() > 0; }));

  // The end of a play reaches isPlaying from the device thread, as in the silent device.
  s->loop = false;
  EXPECT_TRUE(frameUntil(w, [&] { return !s->isPlaying(); }));
  // Waits for both, since lastPeak tells of a block already mixed and can trail the voice count.
  EXPECT_TRUE(frameUntil(w, [&] { return sys.mixer().liveVoices() == 0 && sys.mixer().lastPeak() == 0; }));

  s->play();
  AudioListener::setVolume(0);
  EXPECT_TRUE(frameUntil(w, [&] { return sys.mixer().liveVoices() == 1; }));
  // The voice must be live first, or a zero peak would prove nothing. More than 2048 further
  // frames then pass, so the peak read below comes from mixing done with the voice present.
  const uint64_t mark = sys.mixer().framesMixed();
  EXPECT_TRUE(frameUntil(w, [&] { return sys.mixer().framesMixed() > mark + 2048; }));
  EXPECT_EQ(sys.mixer().lastPeak(), 0.0f);
  AudioListener::resetForTests();
}

}  // namespace
}  // namespace pitch
