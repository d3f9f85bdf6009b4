/*
 * Copies another text's string by polling: start looks up the two possible outputs once, and
 * update compares the target with lastText and writes only on a difference.
 */
#include "kit/ShadowTextMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"

namespace kit {

using namespace pitch;

void ShadowTextMesh::reflect(TypeBuilder<ShadowTextMesh>& t) {
  t.field("shadowTarget", &ShadowTextMesh::shadowTarget);
  t.field("lastText", &ShadowTextMesh::lastText);
}

void ShadowTextMesh::start() {
  myMesh = getComponent<ui::Text>();
  myTextMesh = getComponent<TextMesh>();
}

void ShadowTextMesh::update() {
  const ui::Text* target = shadowTarget.get();
  // lastText is a reflected field, so a target equal to its loaded value causes no write.
  if (!target || target->text == lastText) return;
  lastText = target->text;
  if (ui::Text* own = myMesh.get()) own->text = lastText;
  if (TextMesh* own = myTextMesh.get()) own->text = lastText;
}

}  // namespace kit
