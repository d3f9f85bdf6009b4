// The state a run owns is made fresh for every run, is the innermost run's while runs nest, and
// goes with its run, the last made first; outside every run the process's own stands in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Run.h"
#include "engine/core/Screen.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/Material.h"
#include "engine/render/PictureCache.h"
#include "engine/services/Haptics.h"
#include "engine/services/Settings.h"

namespace {

// Names noted by the destructors of First and Second, in the order they ran. The list lasts for
// the whole process, so a test clears it before the part it looks at.
std::vector<std::string>& undone() {
  static std::vector<std::string> names;
  return names;
}

struct Counter {
  int n = 0;
};
struct First {
  ~First() { undone().push_back("first"); }
};
struct Second {
  ~Second() { undone().push_back("second"); }
};

// Run::current() is the run made last among those alive, or the process's own when there is none.
// get<T>() makes a T on first asking and gives the same one after that, so Counter's n is 5
// outside, 0 then 1 in outer, 0 then 2 in inner, and reads 1 and 5 again as they end.
TEST(Run, EachRunHasItsOwnStateAndTheProcessRunStandsInOutside) {
  pitch::resetProcessState();
  pitch::Run::current().get<Counter>().n = 5;
  {
    pitch::Run outer;
    EXPECT_EQ(&pitch::Run::current(), &outer);
    EXPECT_EQ(outer.get<Counter>().n, 0);
    outer.get<Counter>().n = 1;
    {
      pitch::Run inner;
      EXPECT_EQ(pitch::Run::current().get<Counter>().n, 0);
      inner.get<Counter>().n = 2;
    }
    EXPECT_EQ(pitch::Run::current().get<Counter>().n, 1);
    undone().clear();
    // Asking for First and then Second makes them in that order; the end of outer destroys Second
    // first.
    outer.get<First>();
    outer.get<Second>();
  }
  EXPECT_EQ(undone(), (std::vector<std::string>{"second", "first"}));
  EXPECT_EQ(pitch::Run::current().get<Counter>().n, 5);
  {
    // The run in second was made later, so it stays current although the one beneath it goes
    // before it.
    auto first = std::make_unique<pitch::Run>();
    auto second = std::make_unique<pitch::Run>();
    first.reset();  // runs may go in any order
    EXPECT_EQ(&pitch::Run::current(), second.get());
  }
  EXPECT_EQ(pitch::Run::current().get<Counter>().n, 5);
  pitch::resetProcessState();
  EXPECT_EQ(pitch::Run::current().get<Counter>().n, 0);
}

// The servers' state is the run's: a run sees none of what was set outside it, and leaves the
// outside as it was.
TEST(Run, TheServersOfARunStartFreshAndLeaveTheOutsideAsItWas) {
  // The process's values are set away from their defaults, then a run checks the defaults and sets
  // some values of its own; afterwards the first values must be found again. A leak in either
  // direction fails one half.
  pitch::resetProcessState();
  pitch::log::setEcho(false);
  pitch::Settings::resetForTests();  // a store in memory
  pitch::Settings::setInt("coins", 7);
  pitch::log::info("outside");
  pitch::Material::named("Grass");
  pitch::pictures::setFolder("/tmp/outside");
  pitch::Screen::setSize(1560, 720);
  pitch::Screen::setDpi(400);
  pitch::Screen::setSafeInsets({30, 0, 0, 0});
  pitch::Application::quit();
  pitch::Application::requestFullscreenToggle();
  pitch::Application::setFullscreenOffered(true);
  pitch::random::seed(9);
  // Reads ahead on a copy of the stream, so the number stays unused and can be compared after the
  // run.
  const uint64_t nextOutside = pitch::RandomStream(pitch::random::stream()).next();
  pitch::Settings::setInt("Vibration", 1);
  pitch::haptics::pulse(pitch::haptics::Pulse::Goal);
  pitch::AudioListener::setVolume(0);
  pitch::AudioListener::setPaused(true);
  {
    pitch::Run run;
    pitch::Settings::resetForTests();
    EXPECT_FALSE(pitch::Settings::hasKey("coins"));
    EXPECT_FALSE(pitch::log::contains("outside"));
    EXPECT_EQ(pitch::Material::findNamed("Grass"), nullptr);
    EXPECT_EQ(pitch::pictures::folder(), "") << "a run keeps no pictures on disk unless it says where";
    EXPECT_EQ(pitch::Screen::width(), 1280);
    EXPECT_EQ(pitch::Screen::height(), 720);
    EXPECT_EQ(pitch::Screen::knownDpi(), 0);
    EXPECT_EQ(pitch::Screen::safeInsets().left, 0);
    EXPECT_FALSE(pitch::Application::quitRequested());
    EXPECT_FALSE(pitch::Application::takeFullscreenToggle()) << "another run's request is not this one's";
    EXPECT_FALSE(pitch::Application::fullscreenOffered());
    EXPECT_EQ(pitch::random::currentSeed(), 0u);
    // A fresh run draws from seed 0, so its first number is the first of a stream seeded with 0.
    EXPECT_EQ(pitch::random::next(), pitch::RandomStream(0).next());
    EXPECT_EQ(pitch::haptics::pulsesAsked(), 0u);
    EXPECT_EQ(pitch::AudioListener::volume(), 1) << "another run's pause menu does not silence this one";
    EXPECT_FALSE(pitch::AudioListener::paused());
    // Other values than outside, so a run that wrote through to the process would show in the
    // checks after it.
    pitch::AudioListener::setVolume(0.5f);
    pitch::Screen::setSize(800, 600);
    pitch::random::seed(3);
    pitch::Settings::setInt("coins", 1);
    pitch::log::info("inside");
  }
  EXPECT_EQ(pitch::Settings::getInt("coins"), 7);
  EXPECT_TRUE(pitch::log::contains("outside"));
  EXPECT_FALSE(pitch::log::contains("inside"));
  EXPECT_NE(pitch::Material::findNamed("Grass"), nullptr);
  EXPECT_EQ(pitch::pictures::folder(), "/tmp/outside");
  EXPECT_EQ(pitch::Screen::width(), 1560);
  EXPECT_EQ(pitch::Screen::knownDpi(), 400);
  EXPECT_EQ(pitch::Screen::safeInsets().left, 30);
  EXPECT_TRUE(pitch::Application::quitRequested());
  // The run asked for the toggle too and got false, which must not use up the request waiting
  // here.
  EXPECT_TRUE(pitch::Application::takeFullscreenToggle());
  EXPECT_TRUE(pitch::Application::fullscreenOffered());
  EXPECT_EQ(pitch::random::currentSeed(), 9u);
  EXPECT_EQ(pitch::random::next(), nextOutside) << "the run drew nothing from the stream outside it";
  EXPECT_EQ(pitch::haptics::pulsesAsked(), 1u);
  EXPECT_EQ(pitch::AudioListener::volume(), 0);
  EXPECT_TRUE(pitch::AudioListener::paused());
  pitch::resetProcessState();
}

}  // namespace
