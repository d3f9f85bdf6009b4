/*
 * Casts each finger's touch into the scene and calls the touch events of the MouseMessageRelay it
 * hits; relays in turn give a projector to cameras that lack one. A frame runs in three steps:
 * free the slots of fingers that vanished, cast all the rays into hits_, then go through the
 * touches again and send the events. A slot number ties a finger to its entries in fingers_,
 * lastRelays and buttonTracker, which slotFor() and release() change together.
 */
#include "kit/TouchProjector.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "kit/MouseMessageRelay.h"

namespace kit {

using namespace pitch;

void TouchProjector::reflect(TypeBuilder<TouchProjector>& t) {
  t.field("castMask", &TouchProjector::castMask);
  t.field("myCam", &TouchProjector::myCam);
}

void MouseMessageRelay::reflect(TypeBuilder<MouseMessageRelay>& t) {
  t.field("OnUp", &MouseMessageRelay::OnUp);
  t.field("OnDrag", &MouseMessageRelay::OnDrag);
  t.field("OnExit", &MouseMessageRelay::OnExit);
  t.field("OnEnter", &MouseMessageRelay::OnEnter);
  t.field("OnOver", &MouseMessageRelay::OnOver);
  t.field("OnUpAsButton", &MouseMessageRelay::OnUpAsButton);
  t.field("OnDown", &MouseMessageRelay::OnDown);
  t.field("allowMultitouch", &MouseMessageRelay::allowMultitouch);
  t.field("touchIndex", &MouseMessageRelay::touchIndex);
  t.handler("OnTouchDown", &MouseMessageRelay::OnTouchDown);
  t.handler("OnTouchOver", &MouseMessageRelay::OnTouchOver);
  t.handler("OnTouchDrag", &MouseMessageRelay::OnTouchDrag);
  t.handler("OnTouchEnter", &MouseMessageRelay::OnTouchEnter);
  t.handler("OnTouchExit", &MouseMessageRelay::OnTouchExit);
  t.handler("OnTouchUp", &MouseMessageRelay::OnTouchUp);
  t.handler("OnTouchUpAsButton", &MouseMessageRelay::OnTouchUpAsButton);
}

// Each relay runs this when it starts. The check for an existing projector keeps several relays
// from stacking projectors on one camera, which would send each event more than once.
void MouseMessageRelay::start() {
  std::vector<Camera*> cameras;
  world().findObjectsOfType(cameras);
  for (Camera* c : cameras)
    if (!c->getComponent<TouchProjector>()) c->gameObject()->addComponent<TouchProjector>();
}

// In fingers_, -1 marks a free slot. When there is a camera its culling mask replaces any castMask
// set earlier, and later changes to the camera's mask are not followed.
void TouchProjector::awake() {
  lastRelays.assign(touchBuffer, {});
  buttonTracker.assign(touchBuffer, false);
  std::fill(std::begin(fingers_), std::end(fingers_), -1);
  std::fill(std::begin(seen_), std::end(seen_), false);
  myCam = getComponent<Camera>();
  if (const Camera* c = myCam.get()) castMask = c->cullingMask;
}

bool TouchProjector::screenPointOf(const GameObject* object, Vec2& out) {
  if (!object) return false;
  static thread_local std::vector<Camera*> cameras;
  cameras.clear();
  Camera::allCameras(cameras);
  for (const Camera* c : cameras) {
    // The mask holds one bit per layer: layer 3 is drawn when bit 1 << 3, which is 8, is set.
    if (!c->isActiveAndEnabled() || !(c->cullingMask & (1 << object->layer()))) continue;
    const Vec3 p = c->worldToScreenPoint(object->transform()->position());
    // At or behind this camera, so the next one is tried; out is written only when a camera
    // succeeds.
    if (p.z <= 0) continue;
    out = {p.x, p.y};
    return true;
  }
  return false;
}

void TouchProjector::AddRelay(MouseMessageRelay* relay) {
  if (relay) listeners.push_back(relay);
}

// AddRelay() does not look for duplicates, so this takes out all entries of the relay, not just
// the first.
void TouchProjector::RemoveRelay(MouseMessageRelay* relay) {
  std::erase_if(listeners, [relay](const Ref<MouseMessageRelay>& r) { return r.get() == relay; });
}

int TouchProjector::slotOf(int finger) const {
  for (int i = 0; i < touchBuffer; ++i)
    if (fingers_[i] == finger) return i;
  return -1;
}

// The search goes on past a free slot, because the finger's own may lie behind it: with -1 in slot
// 0 and finger 7 in slot 1, finger 7 gets 1 and a new finger 9 gets 0.
int TouchProjector::slotFor(int finger) {
  int free = -1;
  for (int i = 0; i < touchBuffer; ++i) {
    if (fingers_[i] == finger) return i;
    if (free < 0 && fingers_[i] == -1) free = i;
  }
  if (free >= 0) {
    fingers_[free] = finger;
    lastRelays[static_cast<size_t>(free)].reset();
    buttonTracker[static_cast<size_t>(free)] = false;
  }
  return free;
}

void TouchProjector::release(int slot) {
  fingers_[slot] = -1;
  lastRelays[static_cast<size_t>(slot)].reset();
  buttonTracker[static_cast<size_t>(slot)] = false;
}

void TouchProjector::update() {
  const Camera* cam = myCam.get();
  if (!cam || !cam->isActiveAndEnabled()) return;
  const std::vector<Touch>& touches = Input::touches();
  // A finger that left without an end this projector saw (it was off, or the input was reset)
  // leaves its relay and its slot.
  for (int i = 0; i < touchBuffer; ++i) seen_[i] = false;
  for (const Touch& t : touches)
    for (int i = 0; i < touchBuffer; ++i)
      if (fingers_[i] == t.fingerId) seen_[i] = true;
  for (int i = 0; i < touchBuffer; ++i)
    if (fingers_[i] != -1 && !seen_[i]) {
      if (MouseMessageRelay* p = lastRelays[static_cast<size_t>(i)].get()) p->OnTouchExit();
      release(i);
    }
  // Returns only after the pass above, so that a finger which vanished is cleaned up even when no
  // touch is left.
  if (touches.empty()) return;

  // Every ray first, against one state of the scene; then the relays hear of it, so what their
  // listeners move in reply cannot change where this frame's later touches land. The projectors
  // of a frame share that state: the first one to cast brings the physics up to date.
  PhysicsWorld* physics = Physics::world();
  const UiSystem* ui = world().system<UiSystem>();
  const Rect view = cam->pixelRect();
  {
    // The batch ends with this block, before any relay is called. Without a physics world it stays
    // empty and the touches count as over nothing.
    std::optional<PhysicsWorld::QueryBatch> batch;
    if (physics) batch.emplace(*physics, PhysicsWorld::Refresh::OncePerFrame);
    for (const Touch& t : touches) {
      const int i = slotFor(t.fingerId);
      if (i < 0) continue;
      // Cleared first, so a touch that is skipped or misses does not keep the relay of an earlier
      // frame.
      hits_[i] = nullptr;
      if (!physics || !view.contains(t.position) || (ui && ui->isFingerOnUi(t.fingerId))) continue;
      const Ray ray = cam->screenPointToRay(t.position);
      RaycastHit h;
      if (physics->raycast(ray.origin, ray.direction, h, PhysicsWorld::kInfinity, static_cast<uint32_t>(castMask)) &&
          h.collider)
        hits_[i] = h.collider->getComponent<MouseMessageRelay>();
    }
  }
  for (size_t k = 0; k < touches.size(); ++k) {
    // A copy, because the handlers called below could change the touch list while it is in use.
    const Touch t = touches[k];
    const int i = slotOf(t.fingerId);
    if (i < 0) continue;
    const size_t s = static_cast<size_t>(i);
    const bool ended = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    MouseMessageRelay* hit = hits_[i];
    // Switched off by what an earlier finger set off this frame: no longer under this one.
    if (hit && !hit->isActiveAndEnabled()) hit = nullptr;
    if (!hit) {
      buttonTracker[s] = false;
      if (MouseMessageRelay* p = lastRelays[s].get()) {
        // Cleared before the call, so code run by the exit event finds this finger over nothing.
        lastRelays[s].reset();
        p->OnTouchExit();
      }
    } else {
      hit->touchIndex = i;
      MouseMessageRelay* previous = lastRelays[s].get();
      lastRelays[s] = hit;
      switch (t.phase) {
        case TouchPhase::Began:
          hit->OnTouchDown();
          hit->OnTouchOver();
          hit->OnTouchEnter();
          buttonTracker[s] = true;
          break;
        case TouchPhase::Moved:
          hit->OnTouchOver();
          hit->OnTouchDrag();
          // Sliding from A to B sends over, drag and enter to B, then exit to A. Sliding back to A
          // does not restore the press, so lifting there gives up and exit but no up-as-button.
          if (previous != hit) {
            hit->OnTouchEnter();
            buttonTracker[s] = false;
            if (previous) previous->OnTouchExit();
          }
          break;
        case TouchPhase::Stationary:
          hit->OnTouchOver();
          break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
          // A finger that reaches its first relay only in the frame it lifts has no previous one,
          // so no event is sent.
          if (previous) {
            previous->OnTouchUp();
            if (buttonTracker[s]) previous->OnTouchUpAsButton();
            previous->OnTouchExit();
          }
          lastRelays[s].reset();
          break;
      }
    }
    // Done last, so that during the up and exit events listeners can still turn touchIndex into a
    // finger with fingerInSlot().
    if (ended) release(i);
  }
}

}  // namespace kit
