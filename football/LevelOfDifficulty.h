#pragma once
// A difficulty control whose handlers do nothing: the match reads the stored difficulty, which
// this control does not write.

#include <string>

#include "engine/core/Component.h"

namespace football {

class LevelOfDifficulty : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<LevelOfDifficulty>& t);
  void OnClick() {}
  void OnChange(std::string selected) { (void)selected; }
};

}  // namespace football
