#pragma once
// Small helpers the match components share: flat turns, the kinematic switch, the UI text of a
// HUD object, and what the line, goal and area triggers and the restart sequences share.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "kit/ScreenControls.h"

namespace pitch {
class Rigidbody;
class World;
namespace ui {
class ScreenTexture;
}
}  // namespace pitch

namespace football {

class CoreGame;

// The match controller the triggers report to: the CoreGame on the main camera, looked up each
// time a trigger fires (the scene may swap cameras); else the scene's only CoreGame.
CoreGame* mainController(pitch::World& world);

// The side a last toucher counts for in the corner decision: the local keeper ("GoalKeeper")
// counts as "PlayerTeam1" and a keeper tagged "GoalKeeper_Oponent" as "OponentTeam"; every other
// tag is itself, so the computer keeper ("GoalKeeper_Opponent") counts for neither side. The
// object's tag is left as it is.
std::string_view cornerSideOf(const pitch::GameObject* lastToucher);

// A line trigger's treatment of an outfield player without the ball running into it during play:
// sent home and left out of the controlled-player choice for half a second.
void sendRunnerHome(pitch::GameObject* player);

// Turns `t` about the vertical axis to face `point` taken at its own height.
void faceHorizontally(pitch::Transform* t, pitch::Vec3 point);

// A world point in `t`'s own frame (x right, y up, z forward), as inverseTransformPoint gives it.
// Players, keepers and the ball are unscaled roots, for which a turn and a shift do the job
// without inverting a matrix; anything else takes the general path.
inline pitch::Vec3 localPoint(const pitch::Transform* t, pitch::Vec3 p) {
  const pitch::Vec3 s = t->localScale();
  if (!t->parent() && s.x == 1 && s.y == 1 && s.z == 1)
    return pitch::Quat::inverse(t->localRotation()) * (p - t->localPosition());
  return t->inverseTransformPoint(p);
}

void setKinematic(pitch::Rigidbody* body, bool kinematic);

// How an on-screen control looks held down: a little larger and brighter than at rest. Taken
// from the control's resting inset and colour once it is laid out.
struct PressLook {
  pitch::Rect rest;
  pitch::Color restColor;
  bool taken = false;
  bool shown = false;
  void take(const pitch::ui::ScreenTexture& texture);
  void show(pitch::ui::ScreenTexture& texture, bool pressed);
};

// An on-screen button kept to the screen it is drawn on (kit/ScreenControls.h), with its held
// look. fit() lays it out the first time and again after the screen changed size.
struct ScreenButton {
  kit::ControlLayout layout;
  PressLook look;
  void fit(pitch::ui::ScreenTexture& texture);
};

// True while a finger is down on the control (any phase but ended or cancelled).
bool touchedNow(const pitch::ui::ScreenTexture& texture);

// Moves a UI element so that its pivot sits on a screen point (pixels from the bottom-left).
void placeOnScreen(pitch::GameObject* element, pitch::Vec2 screen);

// The UI text on an object, or else the first in its children (nothing without one).
void setText(pitch::GameObject* go, std::string_view text);

}  // namespace football
