/*
 * Reuses blink whole; only the overridden period differs.
 */
#include "frontend/blink1.h"

#include "engine/core/Registry.h"

namespace frontend {

void blink1::reflect(pitch::TypeBuilder<blink1>& t) { t.base<blink>(); }

}  // namespace frontend
