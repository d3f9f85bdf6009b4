// The pause menu component of the play scenes and the freeze panel: pausing mutes at once, shows
// the advertisement overlay and freezes two seconds later with the menu up; resuming unmutes and
// unfreezes; a resume before the menu came up leaves the game running; fast-forward multiplies.

#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "frontend/PauseScript.h"

using frontend::Pauser;
using frontend::PauseScript;
using pitch::Time;

namespace {

// Each test builds its own scene. The time scale and the volume are read through static calls, not
// from the world, so the constructor resets the process state before it creates anything.
struct PauseScene {
  pitch::World w;
  PauseScript* script = nullptr;
  pitch::GameObject* menu = nullptr;
  pitch::GameObject* overlay = nullptr;
  PauseScene() {
    pitch::resetProcessState();
    pitch::log::setEcho(false);
    // The script's loadingads field is not set here; the first test expects the script to find
    // this object by name. Scale zero is the hidden state, scale one the shown one.
    overlay = w.createObject("loadingads");
    overlay->transform()->setLocalScale(pitch::Vec3::zero());
    menu = w.createObject("PauseMenu");
    menu->setActive(false);
    script = w.createObject("Pause")->addComponent<PauseScript>();
    script->pausemenu = menu;
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) w.frame(1.0 / 30);
  }
};

}  // namespace

TEST(PauseScript, PausingMutesThenFreezesWithTheMenuAndResumingUndoesIt) {
  PauseScene s;
  EXPECT_EQ(s.script->loadingads.get(), s.overlay) << "the overlay is found by its name";
  s.script->pause();
  EXPECT_TRUE(s.script->paused);
  EXPECT_EQ(pitch::AudioListener::volume(), 0);
  EXPECT_EQ(s.overlay->transform()->localScale(), pitch::Vec3::one());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1) << "game time still runs until the menu shows";
  // 55 frames at 30 a second stop just short of two seconds; the ten below bring the total to 65,
  // or 2.17 s, just past it.
  s.frames(55);  // 1.83 s
  EXPECT_FALSE(s.menu->activeSelf());
  EXPECT_TRUE(pitch::log::contains("pause/complete interstitial"));
  s.frames(10);
  EXPECT_TRUE(s.menu->activeSelf());
  EXPECT_EQ(s.overlay->transform()->localScale(), pitch::Vec3::zero());
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);

  // pause() is a toggle: called while paused, it resumes.
  s.script->pause();
  EXPECT_FALSE(s.script->paused);
  EXPECT_FALSE(s.menu->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(pitch::AudioListener::volume(), 1);
}

TEST(PauseScript, ResumedBeforeTheMenuCameUpTheGameRunsOn) {
  PauseScene s;
  s.script->pause();
  s.frames(20);
  s.script->pause();
  // 80 frames since the first call make 2.67 s, so a menu still due from that pause would have
  // shown by now.
  s.frames(60);
  EXPECT_FALSE(s.menu->activeSelf());
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(s.script->paused);
}

TEST(PauseScript, FastForwardMultipliesAndNormalRestores) {
  PauseScene s;
  s.script->Increasetime();
  s.script->Increasetime();
  // Two calls take the scale from 1 to 25, so the steps multiply.
  EXPECT_FLOAT_EQ(Time::timeScale(), 25);
  s.script->Normalime();
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST(Pauser, TheGameStandsStillWhileItsObjectIsActive) {
  PauseScene s;
  pitch::GameObject* panel = s.w.createObject("Freeze");
  // Switched off before the component is added, so the later setActive(true) is what freezes time.
  // No frame runs in between.
  panel->setActive(false);
  panel->addComponent<Pauser>();
  panel->setActive(true);
  EXPECT_FLOAT_EQ(Time::timeScale(), 0);
  panel->setActive(false);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}
