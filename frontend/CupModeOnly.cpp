#include "frontend/CupModeOnly.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "kit/CupPath.h"

namespace frontend {

void CupModeOnly::reflect([[maybe_unused]] pitch::TypeBuilder<CupModeOnly>& t) { t.field("cup", &CupModeOnly::cup); }

// Before anything under it starts, so what the other mode needs never runs.
void CupModeOnly::awake() {
  if (cup != kit::CupPath::cup) gameObject()->setActive(false);
}

}  // namespace frontend
