#pragma once
// The pause menu of a play scene. Pausing mutes the game at once and shows the advertisement
// overlay; two seconds of game time later the overlay goes, the menu shows and the game freezes
// (the interstitial is asked for on the way, after 0.9 s). Resuming unfreezes, unmutes and hides
// the menu. Its buttons also leave for a scene and switch the game between fast and normal speed.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace frontend {

class PauseScript : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<PauseScript>& t);
  pitch::Ref<pitch::GameObject> pausemenu;
  pitch::Ref<pitch::GameObject> loadingads;  // found by the name "loadingads" when the scene leaves it empty
  bool paused = false;

  void pause();
  void loadScene(std::string s);
  void Increasetime();
  void Normalime();
  // The two halves of pausing, called by name after their delays.
  void Showpanels();
  void Showadss();

  void start() override;
};

// While its object is active the game stands still: time scale 0 when it is enabled, 1 when it
// is disabled. With `hold` it sets the 0 again after every frame, against the scripts of a scene
// that set their own time scale each frame (the drill's shooter, the shoot-out's slow motion
// fading out); a way home from under it must then not wait on game time.
class Pauser : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Pauser>& t);
  bool hold = false;
  void onEnable() override;
  void onDisable() override;
  void lateUpdate() override;
};

}  // namespace frontend
