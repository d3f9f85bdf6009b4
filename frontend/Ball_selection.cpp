/*
 * Switches the rotation components of the shop previews so that the chosen one is left turning.
 */
#include "frontend/Ball_selection.h"

#include "engine/core/Registry.h"
#include "frontend/ObjectRotation.h"

namespace frontend {

namespace {
void spin(const pitch::Ref<pitch::GameObject>& preview, bool on) {
  pitch::GameObject* go = preview.get();
  if (auto* rotation = go ? go->getComponent<ObjectRotation>() : nullptr) rotation->setEnabled(on);
}
}  // namespace

void Ball_selection::reflect(pitch::TypeBuilder<Ball_selection>& t) {
  t.field("my", &Ball_selection::my);
  t.field("all", &Ball_selection::all);
  t.handler("Selected", &Ball_selection::Selected);
}

void Ball_selection::Selected() {
  // Stop first, start last: `my` may also be in `all`, and the other order would stop it again.
  for (const auto& preview : all) spin(preview, false);
  spin(my, true);
}

}  // namespace frontend
