#pragma once
// The football play buttons: a friendly straight into the match, and scene loads with or without
// an advertisement first.

#include <string>

#include "engine/core/Component.h"

namespace football {

class FriendlyMatch : public pitch::Behaviour {
 public:
  static void reflect(pitch::TypeBuilder<FriendlyMatch>& t);

  void start() override;
  void OnClick();
  pitch::Routine QuickPlay(std::string scene);
  void QuickPlayNew(std::string scene);
  void ResetValues();
  void Nothing() {}

 private:
  pitch::Routine loadMatch();
};

}  // namespace football
