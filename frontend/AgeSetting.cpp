/*
 * Passes one slider's value on to a label, a button and a warning line. ChangeSlider does all of
 * that work, both at start and as a handler, and the age is kept nowhere but in the slider. The
 * other two handlers only leave the screen, for the menu scene or the policy page.
 */
#include "frontend/AgeSetting.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/Registry.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/Links.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace frontend {

void AgeSetting::reflect([[maybe_unused]] pitch::TypeBuilder<AgeSetting>& t) {
  t.field("sli", &AgeSetting::sli);
  t.field("txt", &AgeSetting::txt);
  t.field("btn", &AgeSetting::btn);
  t.field("tooYoung", &AgeSetting::tooYoung);
  t.handler("ChangeSlider", &AgeSetting::ChangeSlider);
  t.handler("loadNext", &AgeSetting::loadNext);
  t.handler("PrivacyPolicy", &AgeSetting::PrivacyPolicy);
}

// The label and the button agree with the slider from the first frame, not only after a move.
void AgeSetting::start() { ChangeSlider(); }

void AgeSetting::ChangeSlider() {
  const pitch::ui::Slider* slider = sli.get();
  if (!slider) return;
  const float value = slider->value;
  if (pitch::ui::Text* label = txt.get())
    label->text = value == std::floor(value) ? fmt::format("{}", static_cast<int>(value)) : fmt::format("{}", value);
  pitch::GameObject* go = btn.get();
  // The limit itself stays locked: 8 locks the button and shows the line, 9 does the reverse, so
  // exactly one of the two holds.
  if (auto* button = go ? go->getComponent<pitch::ui::Button>() : nullptr) button->interactable = value > kYoungest;
  if (pitch::GameObject* line = tooYoung.get()) line->setActive(value <= kYoungest);
}

void AgeSetting::loadNext() { pitch::SceneManager::loadScene("MainMenu"); }

void AgeSetting::PrivacyPolicy() { pitch::Links::open("informationPage"); }

}  // namespace frontend
