/*
 * Runs two timed sequences: leaving for the menu and a spell of batting animation. Each starts at
 * once and names the handler that finishes it later.
 */
#include "frontend/scripptttt.h"

#include "engine/animation/Animator.h"
#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "frontend/MenuCommon.h"
#include "kit/Advertising.h"

namespace frontend {

namespace {
constexpr int kMenuScene = 1;
}

void scripptttt::reflect([[maybe_unused]] pitch::TypeBuilder<scripptttt>& t) {
  t.field("Batsmen", &scripptttt::Batsmen);
  t.field("Loading", &scripptttt::Loading);
  t.handler("Menu", &scripptttt::Menu);
  t.handler("ToMenu", &scripptttt::ToMenu);
  t.handler("Animation6", &scripptttt::Animation6);
  t.handler("Animation6Off", &scripptttt::Animation6Off);
}

void scripptttt::Menu() {
  show(Loading, true);
  kit::ads::requestCompleteInterstitial();
  // The overlay and the advertising request come first; the scene changes two seconds later. The
  // string must match the handler registered in reflect.
  invoke("ToMenu", 2.0f);
}

void scripptttt::ToMenu() { pitch::SceneManager::loadScene(kMenuScene); }

void scripptttt::animate(bool on) {
  pitch::GameObject* go = Batsmen.get();
  // An unset model or one without an Animator is quietly skipped.
  if (auto* animator = go ? go->getComponent<pitch::Animator>() : nullptr) animator->setEnabled(on);
}

void scripptttt::Animation6() {
  animate(true);
  invoke("Animation6Off", 5.0f);
}

void scripptttt::Animation6Off() { animate(false); }

}  // namespace frontend
