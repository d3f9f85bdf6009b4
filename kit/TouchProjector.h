#pragma once
// Turns screen touches into events on the 3D objects under them, for one camera.
//
// Each frame, for each touch, a ray from the camera through the touch, of unlimited length,
// against the layers of `castMask` (the camera's culling mask when the projector was created);
// the touch is over a relay when the nearest collider hit has a MouseMessageRelay on its object.
// Then, by the touch's phase:
//   began        the relay gets down, over and enter; the touch is tracked as a press on it
//   moved        over and drag; on a relay other than last frame's: enter on it, exit on the one
//                before, and the press is no longer a button press
//   held still   over
//   ended        the relay of last frame gets up, up-as-button when the press began on it and
//                never left it, and exit
//   off relays   the relay of last frame, if any, gets exit, and the press is cancelled
//
// Each finger keeps its slot (0 to touchBuffer - 1) from the frame it is first seen until it
// lifts, so a second finger's events stay its own when the first lifts. When every slot is
// taken, a further finger is not projected until a slot frees; it then counts from that frame on,
// as a touch that slid onto whatever it is over (so it never presses a button).
//
// Touches that went down on the user interface are the interface's: it draws over the scene and
// swallows them, so they hit nothing here. A touch outside the camera's part of the screen hits
// nothing through it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsWorld.h"

namespace pitch {
class Camera;
}

namespace kit {

class MouseMessageRelay;

class TouchProjector : public pitch::Component {
 public:
  static void reflect(pitch::TypeBuilder<TouchProjector>& t);
  static constexpr int touchBuffer = 20;

  std::vector<pitch::Ref<MouseMessageRelay>> lastRelays;
  std::vector<pitch::Ref<MouseMessageRelay>> listeners;
  std::vector<bool> buttonTracker;
  int castMask = -1;
  pitch::Ref<pitch::Camera> myCam;

  // Where a finger lands on a 3D object: its position on the screen through the first active
  // camera that draws its layer; false when no camera shows that layer or the object is behind.
  static bool screenPointOf(const pitch::GameObject* object, pitch::Vec2& out);

  void AddRelay(MouseMessageRelay* relay);
  void RemoveRelay(MouseMessageRelay* relay);
  // The finger in a slot; -1 when the slot is free.
  int fingerInSlot(int slot) const { return slot >= 0 && slot < touchBuffer ? fingers_[slot] : -1; }

  void awake() override;
  void update() override;

 private:
  int slotFor(int finger);  // its slot, taking a free one for a new finger; -1 when all are taken
  int slotOf(int finger) const;
  void release(int slot);
  int fingers_[touchBuffer];
  bool seen_[touchBuffer];
  MouseMessageRelay* hits_[touchBuffer] = {};  // this frame's relay under each slot's finger
};

}  // namespace kit
