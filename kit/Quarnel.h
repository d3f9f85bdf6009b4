#pragma once
// The kit's persistent routine runner: a component on a scene object named "Quarnel", made the
// first time it is needed and kept across scene loads, so a routine started on it outlives the
// object that started it (the end-of-delivery timer of a cricket ball runs here). It also
// watches the screen size and tells listeners when it changes.

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeInfo.h"

namespace kit {

class Quarnel : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<Quarnel>& t);

  // The runner, created on first use in the current world.
  static Quarnel* instance();
  static pitch::RoutineHandle StartFloatingCoroutine(pitch::Routine routine);
  static void reset();
  static void registerClassWide(pitch::Registry& r);

  // Called with the new width and height whenever the screen size changes.
  std::vector<std::function<void(int, int)>> onScreenSizeChanged;

  void awake() override;
  void update() override;

 private:
  static inline pitch::Ref<Quarnel> instance_;
  int width_ = 0, height_ = 0;
};

}  // namespace kit
