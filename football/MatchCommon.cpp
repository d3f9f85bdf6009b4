/*
 * Does small jobs for the match: turns figures, lays out and lights up on-screen controls, writes
 * labels and works out which side touched the ball last. Several functions accept a null object
 * and then do nothing. Only the button look keeps state: ScreenButton::fit places a control and
 * records how it rests, and PressLook::show then switches between that record and the held look.
 */
#include "football/MatchCommon.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTexture.h"
#include "engine/ui/Text.h"
#include "football/CoreGame.h"
#include "football/Player.h"

namespace football {

using namespace pitch;

void faceHorizontally(Transform* t, Vec3 point) {
  Vec3 d = point - t->position();
  d.y = 0;
  // A point straight above or below, or within about 0.00001 units on the ground, gives no
  // direction to look along, so the old rotation stays.
  if (d.sqrMagnitude() < 1e-10f) return;
  t->setRotation(Quat::lookRotation(d));
}

void setKinematic(Rigidbody* body, bool kinematic) {
  if (body) body->setKinematic(kinematic);
}

void PressLook::take(const ui::ScreenTexture& texture) {
  rest = texture.pixelInset();
  restColor = texture.color();
  taken = true;
}

void ScreenButton::fit(ui::ScreenTexture& texture) {
  if (!layout.stale()) return;
  look.show(texture, false);  // the resting rectangle is the one laid out
  texture.setPixelInset(layout.place(texture.pixelInset(), false));
  // Recorded after the move, so that a release returns the control to its new place and not to the
  // old one.
  look.take(texture);
}

void PressLook::show(ui::ScreenTexture& texture, bool pressed) {
  // Until take() has run there is no resting look to go back to. An unchanged state writes
  // nothing, so this can be called every frame.
  if (!taken || pressed == shown) return;
  shown = pressed;
  if (!pressed) {
    texture.setPixelInset(rest);
    texture.setColor(restColor);
    return;
  }
  // The held size is worked out from the resting one, so repeated presses do not add up. Half the
  // growth goes to each side: x 10, width 100 becomes x 6, width 108, with the centre still at 60.
  constexpr float kGrow = 0.08f;
  const Rect r = rest;
  texture.setPixelInset(
      {r.x - r.width * kGrow / 2, r.y - r.height * kGrow / 2, r.width * (1 + kGrow), r.height * (1 + kGrow)});
  const Color c = restColor;
  texture.setColor(
      {std::min(1.0f, c.r * 1.3f), std::min(1.0f, c.g * 1.3f), std::min(1.0f, c.b * 1.3f), std::min(1.0f, c.a + 0.3f)});
}

bool touchedNow(const ui::ScreenTexture& texture) {
  for (const Touch& touch : Input::touches())
    if (touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled && texture.hitTest(touch.position))
      return true;
  return false;
}

void placeOnScreen(GameObject* element, Vec2 screen) {
  if (!element || !element->transform()->parent()) return;
  Transform* t = element->transform();
  Vec2 local;
  if (!ui::layout::screenToLocal(ui::layout::toScreen(t->parent()), screen, local)) return;
  const Vec3 now = t->localPosition();
  if (std::fabs(now.x - local.x) > 0.01f || std::fabs(now.y - local.y) > 0.01f)
    t->setLocalPosition({local.x, local.y, now.z});
}

void setText(GameObject* go, std::string_view text) {
  if (!go) return;
  auto* label = go->getComponent<ui::Text>();
  if (!label) label = go->getComponentInChildren<ui::Text>(true);
  if (label) {
    if (label->text != text) label->text.assign(text);
  }
}

CoreGame* mainController(pitch::World& world) {
  if (pitch::GameObject* camera = world.findWithTag("MainCamera"))
    if (auto* game = camera->getComponent<CoreGame>()) return game;
  return world.findObjectOfType<CoreGame>();
}

std::string_view cornerSideOf(const pitch::GameObject* lastToucher) {
  if (!lastToucher) return {};
  if (lastToucher->compareTag("GoalKeeper")) return "PlayerTeam1";
  if (lastToucher->compareTag("GoalKeeper_Oponent")) return "OponentTeam";
  return lastToucher->tag;
}

void sendRunnerHome(pitch::GameObject* player) {
  Player* p = player ? player->getComponent<Player>() : nullptr;
  if (!p) return;
  p->temporallyUnselectable = true;
  p->timeToBeSelectable = 0.5f;
  p->state = Player::Player_State::GO_ORIGIN;
}

}  // namespace football
