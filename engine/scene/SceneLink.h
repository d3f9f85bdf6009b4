#pragma once
// Lets content change scene without code: a button binds "Load" with the scene name (or
// "LoadIndex" with a build index) on this component.

#include <string>

#include "engine/core/Component.h"

namespace pitch {

class SceneLink final : public Component {
 public:
  static void reflect(pitch::TypeBuilder<SceneLink>& t);
  void Load(std::string scene);
  void LoadIndex(int buildIndex);
  void Reload();
};

}  // namespace pitch
