/*
 * Drives the kick-off prompt and the attack arrow from the match state. Start looks up the game
 * and the pass key and hides both; lateUpdate then shows them while the state is CAMERA_SHOW. The
 * first frame seen outside that state is stored as the kick-off time, and the arrow's remaining
 * seconds count from it.
 */
#include "football/KickOffPrompt.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Keys.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScreenTexture.h"
#include "football/CoreGame.h"
#include "football/MatchCommon.h"
#include "kit/CustomInput.h"
#include "kit/TranslatableTextMesh.h"

namespace football {

using namespace pitch;

void KickOffPrompt::start() {
  core_ = world().findObjectOfType<CoreGame>();
  if (kit::TranslatableText* hint = keyHint.get()) {
    const kit::CustomInput::Control* pass = kit::CustomInput::GetControl("Football", "Pass");
    if (pass && !pass->positiveKeys.empty()) {
      std::string name(keys::name(pass->positiveKeys.front().code));
      // The unsigned char cast matters, since toupper is undefined for negative char values.
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      hint->SetArgs({name});
      hasKey_ = true;
    }
    hint->gameObject()->setActive(hasKey_ && !Input::touchScreenInUse());
  }
  if (prompt) prompt->setActive(false);
  if (attack) attack->setActive(false);
}

void KickOffPrompt::lateUpdate() {
  CoreGame* game = core_.get();
  if (!game) return;
  // The match stands frozen until then, so everything here runs on unscaled time.
  const double now = Time::unscaledTime();
  const bool waiting = game->GetState() == CoreGame::InGameState::CAMERA_SHOW;
  // Set once: the negative start value marks "not yet", so later frames cannot move the kick-off
  // time.
  if (!waiting && kickedOffAt_ < 0) kickedOffAt_ = now;

  if (prompt) {
    if (prompt->activeSelf() != waiting) prompt->setActive(waiting);
    // A player on a touch screen has no key to press; one who picks up a keyboard gets it back.
    if (kit::TranslatableText* hint = keyHint.get(); hint && waiting) {
      const bool show = hasKey_ && !Input::touchScreenInUse();
      if (hint->gameObject()->activeSelf() != show) hint->gameObject()->setActive(show);
    }
    auto* button = passButton ? passButton->getComponent<ui::ScreenTexture>() : nullptr;
    if (waiting && button) {
      const Rect r = button->screenRect();
      // Beside the button, on the side away from the screen's edge.
      football::placeOnScreen(prompt.get(), {r.x - r.width * 0.12f, r.y + r.height / 2});
      // Swings the scale between 0.94 and 1.06, one beat in about 1.26 seconds.
      const float pulse = 1 + 0.06f * static_cast<float>(std::sin(now * 5));
      prompt->transform()->setLocalScale({pulse, pulse, 1});
    }
  }

  if (attack) {
    // The waiting test comes first because the kick-off time is still -1 then. With 3 seconds and
    // a kick-off at 40, the arrow goes at 43.
    const bool show = waiting || now - kickedOffAt_ < attackSeconds;
    if (attack->activeSelf() != show) attack->setActive(show);
    Camera* camera = game->getComponent<Camera>();
    if (show && camera && attackGoal && attackArrow) {
      // Left or right on screen, from where the goal the user attacks lies against the middle.
      const Vec3 goal = camera->worldToScreenPoint(attackGoal->position());
      const Vec3 middle = camera->worldToScreenPoint(game->center ? game->center->position() : Vec3::zero());
      // Compared in screen space, so the arrow follows the camera's view and not a world axis; a
      // tie points right.
      const int side = goal.x < middle.x ? -1 : 1;
      // The side starts at 0, which matches neither direction, so the first pass sets a sprite and
      // later ones do so only when the side changes.
      if (side != arrowSide_) {
        arrowSide_ = side;
        attackArrow->setSprite(side < 0 ? "icon:left:#1f9e4a" : "icon:right:#1f9e4a");
      }
    }
  }
}

void KickOffPrompt::reflect([[maybe_unused]] pitch::TypeBuilder<KickOffPrompt>& t) {
  t.field("passButton", &KickOffPrompt::passButton);
  t.field("prompt", &KickOffPrompt::prompt);
  t.field("attack", &KickOffPrompt::attack);
  t.field("attackArrow", &KickOffPrompt::attackArrow);
  t.field("attackGoal", &KickOffPrompt::attackGoal);
  t.field("attackSeconds", &KickOffPrompt::attackSeconds);
  t.field("keyHint", &KickOffPrompt::keyHint);
}

}  // namespace football
