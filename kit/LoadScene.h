#pragma once
// Scene loads from content. One component serves the two ways scenes use it:
//  - a button binds LoadSceneName with the scene's name;
//  - a timed loader names its target in `loadName` or `loadIndex` (a build index, used when not
//    negative) and loads it at the moment `when` chooses, removing itself first. A component that
//    names no target is only a button loader and never loads on its own.
// Loads are applied at the end of the frame, so `asynchronous` changes nothing: a scene is built
// in one go and the old one runs until then.

#include <string>

#include "engine/core/Component.h"

namespace kit {

class LoadScene : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<LoadScene>& t);
  enum class Timestyle : int32_t { OnFirstUpdate = 0, OnStart = 1, OnCreate = 2, AfterFirstUpdate = 3 };
  Timestyle when = Timestyle::OnFirstUpdate;
  std::string loadName;
  int loadIndex = -1;
  bool asynchronous = false;

  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;

  void LoadSceneName(std::string sceneName);

 private:
  bool hasTarget() const { return loadIndex >= 0 || !loadName.empty(); }
  void fire(Timestyle moment);
  bool fired_ = false;
};

}  // namespace kit
