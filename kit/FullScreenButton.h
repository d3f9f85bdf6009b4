#pragma once
// A button of the game's own that switches full screen and back, as F11 does: on a phone's page
// it stands in for a button of the page's that would lie over the game. Shown only where the
// platform can switch (a desktop window, a browser that allows it); bind its button to Toggle.

#include "engine/core/Component.h"

namespace kit {

class FullScreenButton : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<FullScreenButton>& t);
  void awake() override;
  void Toggle();
};

}  // namespace kit
