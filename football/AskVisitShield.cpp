/*
 * Puts the shield of the stored "Visit" team on this object's sprite renderer, first from start()
 * and then from an endless routine that reads the setting again.
 */
#include "football/AskVisitShield.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureGen.h"
#include "engine/services/Settings.h"
#include "football/TeamList.h"

namespace football {

void AskVisitShield::reflect([[maybe_unused]] pitch::TypeBuilder<AskVisitShield>& t) {
  t.field("shields", &AskVisitShield::shields);
}

void AskVisitShield::show(std::string_view team) {
  auto* renderer = getComponent<pitch::SpriteRenderer>();
  if (pitch::SpritePtr s = teams::shieldNamed(shields, team); s && renderer) renderer->sprite = s;
}

void AskVisitShield::start() {
  show(pitch::Settings::getString("Visit"));
  startRoutine(refresh());
}

pitch::Routine AskVisitShield::refresh() {
  for (;;) {
    co_await pitch::WaitSeconds{1};
    const std::string visit = pitch::Settings::getString("Visit");
    // The fallback first applies one second in, since start() passes an empty name on unchanged.
    // The conditional makes a temporary string that lives until show() returns.
    show(visit.empty() ? "Brazil" : visit);
  }
}

}  // namespace football
