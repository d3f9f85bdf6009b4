/*
 * Turns touches into a two-axis stick value. On waking, a stick finds its texture, fills the list
 * shared by the sticks if that is not yet done, and works out its geometry in fit(). Each update
 * then latches a finger, moves the knob or measures the drag, and passes the result through
 * shaped(). Restart() is the common way back to rest, for a lifted finger, a new layout or a
 * finger taken by another stick.
 */
#include "football/Joystick_Script.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/ScreenTexture.h"
#include "football/Pass.h"
#include "kit/ScreenControls.h"

namespace football {

using namespace pitch;

std::vector<Ref<Joystick_Script>> Joystick_Script::joysticks;
bool Joystick_Script::enumeratedJoysticks = false;

void Boundary::describe(StructFields<Boundary>& f) {
  f.field("min", &Boundary::min);
  f.field("max", &Boundary::max);
}

// The list and its flag are static and outlive the sticks, so both are cleared together; the next
// stick to wake then searches the world again.
void Joystick_Script::resetStatics() {
  joysticks.clear();
  enumeratedJoysticks = false;
}

void Joystick_Script::awake() {
  auto* texture = getComponent<ui::ScreenTexture>();
  gui = texture;
  if (!texture || !texture->hasTexture()) {
    log::error("Joystick object requires a valid texture!");
    gameObject()->setActive(false);
    return;
  }

  if (!enumeratedJoysticks) {
    std::vector<GameObject*> found;
    world().findAllWithTag(joysticksTag, found);
    // A search cut short by the error below leaves a partial list with the flag unset, so the next
    // attempt has to start from empty.
    joysticks.clear();
    for (GameObject* go : found) {
      auto* j = go->getComponent<Joystick_Script>();
      if (!j) {
        log::error(std::string("Error collecting Joystick objects: ") +
                   "Joystick gameObject found without a suitable Joystick component.");
        return;
      }
      joysticks.emplace_back(j);
    }
    enumeratedJoysticks = true;
  }

  // The object's place on the screen (a share of its size) moves the stick; the texture then
  // carries it alone.
  Transform* t = transform();
  const Vec3 p = t->position();
  screenShift_ = {p.x, p.y};
  t->setPosition({0, 0, p.z});
  restColor_ = texture->color();
  fit();
}

void Joystick_Script::fit() {
  ui::ScreenTexture* texture = gui.get();
  if (!texture) return;
  // Must come before the inset is read: Restart() puts a dragged knob back on its old rest place,
  // which would otherwise be taken as the base of the new layout.
  if (isFingerDown()) Restart();
  defaultRect = layout_.place(texture->pixelInset(), true);
  defaultRect.x += (layout_.mirrored() ? -screenShift_.x : screenShift_.x) * static_cast<float>(Screen::width());
  defaultRect.y += screenShift_.y * static_cast<float>(Screen::height());
  texture->setPixelInset(defaultRect);

  if (touchPad) {
    touchZone = defaultRect;
  } else {
    // The boundary limits the knob's corner, not its centre. A knob 80 square at (100, 50) has its
    // centre at (140, 90), and its corner may run from 60 to 140 across and 10 to 90 up: half its
    // size each way.
    guiTouchOffset = {defaultRect.width * 0.5f, defaultRect.height * 0.5f};
    const Vec2 corner(defaultRect.x, defaultRect.y);
    guiCenter = corner + guiTouchOffset;
    guiBoundary.min = corner - guiTouchOffset;
    guiBoundary.max = corner + guiTouchOffset;
    // The knob never leaves the screen, however near an edge the stick is laid out.
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    guiBoundary.min = {std::max(guiBoundary.min.x, 0.0f), std::max(guiBoundary.min.y, 0.0f)};
    guiBoundary.max = {std::max(guiBoundary.min.x, std::min(guiBoundary.max.x, w - defaultRect.width)),
                       std::max(guiBoundary.min.y, std::min(guiBoundary.max.y, h - defaultRect.height))};
    if (baseRing) {
      // A knob 80 wide travels 40 each way, so its edge gets 80 from the centre; the ring reaches
      // 88, just outside it.
      const Vec2 reach = guiTouchOffset * 2.2f;
      baseRing->setPixelInset({guiCenter.x - reach.x, guiCenter.y - reach.y, reach.x * 2, reach.y * 2});
    }
  }
}

void Joystick_Script::Restart() {
  if (gui) {
    gui->setPixelInset(defaultRect);
    if (touchPad && fadeGUI) {
      Color c = gui->color();
      c.a = 0.025f;
      gui->setColor(c);
    }
  }
  lastFingerId = -1;
  position = Vec2::zero();
  fingerDownPos = Vec2::zero();
}

void Joystick_Script::update() {
  if (!gui) return;
  if (layout_.stale()) fit();
  const int halfWidth = Screen::width() / 2;
  const std::vector<Touch>& all = Input::touches();

  if (tapTimeWindow > 0)
    tapTimeWindow -= Time::deltaTime();
  else
    tapCount = 0;

  bool any = false;
  for (const Touch& touch : all) {
    // The stick's own half of the screen: the left, or the right in the left-handed layout.
    const bool onLeft = touch.position.x < static_cast<float>(halfWidth);
    // Skipped before `any` is set, so a held finger that slides over to the other half releases
    // the stick if no other touch is on this half.
    if (onLeft == layout_.mirrored()) continue;
    any = true;
    // The corner that would put the knob's centre under the finger.
    const Vec2 knob = touch.position - guiTouchOffset;
    const bool mayLatch = (touchPad && touchZone.contains(touch.position)) || gui->hitTest(touch.position);

    // The finger already held does not latch again, so one press counts as one tap; a different
    // finger landing on the stick takes it over.
    if (mayLatch && (lastFingerId == -1 || lastFingerId != touch.fingerId)) {
      if (touchPad) {
        if (fadeGUI) {
          Color c = gui->color();
          c.a = 0.15f;
          gui->setColor(c);
        }
        fingerDownPos = touch.position;
      }
      lastFingerId = touch.fingerId;
      if (tapTimeWindow > 0) {
        // A further tap within the window: the second tap also starts a frozen match.
        tapCount += 1;
        Pass::firstpass = true;
        Time::setTimeScale(1);
      } else {
        tapCount = 1;
        tapTimeWindow = tapTimeDelta;
      }
      // One finger drives one stick: another stick holding this finger goes back to rest.
      for (const Ref<Joystick_Script>& j : joysticks)
        if (j && j.get() != this) j->setLatchedFinger(touch.fingerId);
    }

    if (lastFingerId == touch.fingerId) {
      if (touch.tapCount > tapCount) tapCount = touch.tapCount;
      if (touchPad) {
        // Half the zone's width is full deflection: in a zone 200 wide, a drag of 50 to the right
        // gives 0.5, and anything past 100 stays at 1.
        position.x = math::clamp((touch.position.x - fingerDownPos.x) / (touchZone.width * 0.5f), -1.0f, 1.0f);
        position.y = math::clamp((touch.position.y - fingerDownPos.y) / (touchZone.height * 0.5f), -1.0f, 1.0f);
      } else {
        Rect r = gui->pixelInset();
        r.x = math::clamp(knob.x, guiBoundary.min.x, guiBoundary.max.x);
        r.y = math::clamp(knob.y, guiBoundary.min.y, guiBoundary.max.y);
        gui->setPixelInset(r);
      }
      // Comes after the move above, so the lifted finger's last place is dropped and the stick
      // ends the frame at rest.
      if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) Restart();
    }
  }
  if (!any) Restart();

  if (!touchPad) {
    // Held, the knob lights up.
    const Color c = restColor_;
    // Worked out from the rest colour each frame, so the brightening does not build up while the
    // knob is held.
    gui->setColor(isFingerDown() ? Color(std::min(1.0f, c.r * 1.3f), std::min(1.0f, c.g * 1.3f),
                                         std::min(1.0f, c.b * 1.3f), std::min(1.0f, c.a + 0.25f))
                                 : c);
    const Rect r = gui->pixelInset();
    // The knob's centre against its rest centre, in half-sizes: a corner moved from 100 to 120 on
    // a knob 80 wide gives (120 + 40 - 140) / 40 = 0.5. A texture of no size gives 0 rather than a
    // division by zero.
    position.x = guiTouchOffset.x != 0 ? (r.x + guiTouchOffset.x - guiCenter.x) / guiTouchOffset.x : 0;
    position.y = guiTouchOffset.y != 0 ? (r.y + guiTouchOffset.y - guiCenter.y) / guiTouchOffset.y : 0;
  }

  position = shaped(position);
}

// Each axis is treated alone. With a dead zone of 0.2, an input of 0.1 gives 0; 0.6 stays 0.6, or
// with `normalize` becomes (0.6 - 0.2) / 0.8 = 0.5, so the output grows from 0 at the zone's edge
// instead of jumping. `normalize` needs a dead zone below 1, as it divides by the remainder.
Vec2 Joystick_Script::shaped(Vec2 raw) const {
  auto applyDeadZone = [this](float v, float dead) {
    const float a = std::fabs(v);
    if (a < dead) return 0.0f;
    if (normalize) return math::sign(v) * (a - dead) / (1 - dead);
    return v;
  };
  return {applyDeadZone(math::clamp(raw.x, -1.0f, 1.0f), deadZone.x),
          applyDeadZone(math::clamp(raw.y, -1.0f, 1.0f), deadZone.y)};
}

// `gui` and `defaultRect` are registered too, but a stick that wakes with a texture sets them
// afresh.
void Joystick_Script::reflect([[maybe_unused]] pitch::TypeBuilder<Joystick_Script>& t) {
  t.field("touchPad", &Joystick_Script::touchPad);
  t.field("fadeGUI", &Joystick_Script::fadeGUI);
  t.field("deadZone", &Joystick_Script::deadZone);
  t.field("normalize", &Joystick_Script::normalize);
  t.field("tapCount", &Joystick_Script::tapCount);
  t.field("touchZone", &Joystick_Script::touchZone);
  t.field("lastFingerId", &Joystick_Script::lastFingerId);
  t.field("tapTimeWindow", &Joystick_Script::tapTimeWindow);
  t.field("fingerDownPos", &Joystick_Script::fingerDownPos);
  t.field("gui", &Joystick_Script::gui);
  t.field("defaultRect", &Joystick_Script::defaultRect);
  t.field("guiBoundary", &Joystick_Script::guiBoundary);
  t.field("guiTouchOffset", &Joystick_Script::guiTouchOffset);
  t.field("guiCenter", &Joystick_Script::guiCenter);
  t.field("position", &Joystick_Script::position);
  t.field("baseRing", &Joystick_Script::baseRing);
  t.handler("Enable", &Joystick_Script::Enable);
  t.handler("Disable", &Joystick_Script::Disable);
}

}  // namespace football
