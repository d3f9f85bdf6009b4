/*
 * Toggles the pause on each click, with bPaused as the one record of which side it is on. The time
 * scale, the button's face and the two switched objects follow from it.
 */
#include "football/PauseResumeHUD.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace football {

void PauseResumeHUD::reflect([[maybe_unused]] pitch::TypeBuilder<PauseResumeHUD>& t) {
  t.field("pauseSprite", &PauseResumeHUD::pauseSprite);
  t.field("continueSprite", &PauseResumeHUD::continueSprite);
  t.field("bPaused", &PauseResumeHUD::bPaused);
  t.field("sprite", &PauseResumeHUD::sprite);
  t.field("pauseMenu", &PauseResumeHUD::pauseMenu);
  t.field("controls", &PauseResumeHUD::controls);
  t.handler("OnClick", &PauseResumeHUD::OnClick);
}

void PauseResumeHUD::start() {
  bPaused = false;
  sprite = getComponent<pitch::ui::Image>();
}

void PauseResumeHUD::OnClick() {
  pitch::ui::Image* face = sprite.get();
  if (bPaused) {
    bPaused = false;
    // A missing image just leaves the face unchanged; the clock still switches.
    if (face) face->setSprite(pauseSprite);
    pitch::Time::setTimeScale(1);
  } else {
    pitch::Time::setTimeScale(0);
    if (face) face->setSprite(continueSprite);
    bPaused = true;
  }
  // Comes after the flip, so menu and controls get opposite states.
  if (pauseMenu) pauseMenu->setActive(bPaused);
  if (controls) controls->setActive(!bPaused);
}

}  // namespace football
