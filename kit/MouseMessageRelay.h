#pragma once
// Touch events on a 3D object. A TouchProjector on a camera casts a ray for every touch each
// frame and tells the relay of the object it hits what happened; other components subscribe to
// the relay's events (from code, or bound in content like a button's click list). A relay that
// starts makes sure every camera of the scene carries a projector.

#include "engine/core/Component.h"
#include "kit/Event.h"

namespace kit {

class MouseMessageRelay : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<MouseMessageRelay>& t);
  using TouchEvent = Event<MouseMessageRelay*>;
  TouchEvent OnUp, OnDrag, OnExit, OnEnter, OnOver, OnUpAsButton, OnDown;
  bool allowMultitouch = false;  // kept for content; every touch reaches the relay
  int touchIndex = 0;            // the projector's slot of the last touch that hit it

  void OnTouchDown() { OnDown.raise(this); }
  void OnTouchOver() { OnOver.raise(this); }
  void OnTouchDrag() { OnDrag.raise(this); }
  void OnTouchEnter() { OnEnter.raise(this); }
  void OnTouchExit() { OnExit.raise(this); }
  void OnTouchUp() { OnUp.raise(this); }
  void OnTouchUpAsButton() { OnUpAsButton.raise(this); }

  void start() override;
};

}  // namespace kit
