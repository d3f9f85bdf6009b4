#include "football/KickOffPrompt.h"

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenTexture.h"
#include "football/CoreGame.h"
#include "football/MatchCommon.h"
#include "kit/DeviceHint.h"

namespace football {

using namespace pitch;

namespace {

constexpr float kBesideGap = 12;  // canvas units between the attack panel and what it stands beside

}  // namespace

void KickOffPrompt::start() {
  core_ = world().findObjectOfType<CoreGame>();
  if (prompt) prompt->setActive(false);
  if (attack) attack->setActive(false);
}

const std::string* KickOffPrompt::waitingFor(const CoreGame& game) const {
  using S = CoreGame::InGameState;
  const S state = game.GetState();
  if (state == S::CAMERA_SHOW) return &kickOffHint;
  // A restart of the user's side waits for the pass button; the computer's takes itself.
  const GameObject* taker = game.candidateTosaqueBanda.get();
  if (!taker || !taker->compareTag("PlayerTeam1")) return nullptr;
  if (state == S::SAQUE_BANDA_APUNTANDO) return &throwInHint;
  if (state == S::CORNER_APUNTANDO) return &cornerHint;
  return nullptr;
}

void KickOffPrompt::lateUpdate() {
  CoreGame* game = core_.get();
  if (!game) return;
  // The match stands frozen until then, so everything here runs on unscaled time.
  const double now = Time::unscaledTime();
  const bool waiting = game->GetState() == CoreGame::InGameState::CAMERA_SHOW;
  if (!waiting && kickedOffAt_ < 0) kickedOffAt_ = now;

  if (prompt) {
    const std::string* hint = waitingFor(*game);
    if (prompt->activeSelf() != (hint != nullptr)) prompt->setActive(hint != nullptr);
    if (kit::DeviceHint* label = promptHint.get(); hint && label && label->hint != *hint) {
      label->hint = *hint;
      label->Refresh();
    }
    auto* button = passButton ? passButton->getComponent<ui::ScreenTexture>() : nullptr;
    if (hint && button) {
      const Rect r = button->screenRect();
      // Beside the button, on the side away from the screen's edge (the left-handed layout has
      // the button on the left).
      const bool buttonOnLeft = r.center().x < static_cast<float>(Screen::width()) / 2;
      if (auto* rect = prompt->getComponent<ui::RectTransform>(); rect && rect->pivot.x != (buttonOnLeft ? 0.0f : 1.0f))
        rect->pivot.x = buttonOnLeft ? 0.0f : 1.0f;
      football::placeOnScreen(prompt.get(),
                              {buttonOnLeft ? r.x + r.width * 1.12f : r.x - r.width * 0.12f, r.y + r.height / 2});
      const float pulse = 1 + 0.06f * static_cast<float>(std::sin(now * 5));
      prompt->transform()->setLocalScale({pulse, pulse, 1});
    }
  }

  if (attack) {
    const bool show = waiting || now - kickedOffAt_ < attackSeconds;
    if (attack->activeSelf() != show) attack->setActive(show);
    Camera* camera = game->getComponent<Camera>();
    if (show && camera && attackGoal && attackArrow) {
      // Left or right on screen, from where the goal the user attacks lies against the middle.
      const Vec3 goal = camera->worldToScreenPoint(attackGoal->position());
      const Vec3 middle = camera->worldToScreenPoint(game->center ? game->center->position() : Vec3::zero());
      const int side = goal.x < middle.x ? -1 : 1;
      if (side != arrowSide_) {
        arrowSide_ = side;
        attackArrow->setSprite(side < 0 ? "icon:left:#1f9e4a" : "icon:right:#1f9e4a");
        // Over the stands on that side, beside the scoreboard: the centre circle, where play
        // starts, stays in view. The arrow leads at the end toward the goal.
        const float s = static_cast<float>(side);
        if (auto* panel = attack->getComponent<ui::RectTransform>()) {
          const Vec2 at = panel->anchoredPosition;
          float across = std::fabs(at.x);
          if (auto* board = attackBeside ? attackBeside->getComponent<ui::RectTransform>() : nullptr)
            across = board->sizeDelta.x / 2 + kBesideGap + panel->sizeDelta.x / 2;
          panel->setAnchoredPosition({s * across, at.y});
          mirror(attackArrow->gameObject(), s);
          if (attackLabel) mirror(attackLabel.get(), -s);
        }
      }
    }
  }
}

// A child placed at a distance across its panel goes to the side `s` of the panel's middle.
void KickOffPrompt::mirror(GameObject* child, float s) {
  if (auto* r = child ? child->getComponent<ui::RectTransform>() : nullptr) {
    const Vec2 at = r->anchoredPosition;
    r->setAnchoredPosition({s * std::fabs(at.x), at.y});
  }
}

void KickOffPrompt::reflect([[maybe_unused]] pitch::TypeBuilder<KickOffPrompt>& t) {
  t.field("passButton", &KickOffPrompt::passButton);
  t.field("prompt", &KickOffPrompt::prompt);
  t.field("attack", &KickOffPrompt::attack);
  t.field("attackArrow", &KickOffPrompt::attackArrow);
  t.field("attackLabel", &KickOffPrompt::attackLabel);
  t.field("attackBeside", &KickOffPrompt::attackBeside);
  t.field("attackGoal", &KickOffPrompt::attackGoal);
  t.field("attackSeconds", &KickOffPrompt::attackSeconds);
  t.field("promptHint", &KickOffPrompt::promptHint);
  t.field("kickOffHint", &KickOffPrompt::kickOffHint);
  t.field("throwInHint", &KickOffPrompt::throwInHint);
  t.field("cornerHint", &KickOffPrompt::cornerHint);
}

}  // namespace football
