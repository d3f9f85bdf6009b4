/*
 * Adds nothing to playareaads except its own type for reflection.
 */
#include "frontend/adssss.h"

#include "engine/core/Registry.h"

namespace frontend {

void adssss::reflect([[maybe_unused]] pitch::TypeBuilder<adssss>& t) { t.base<playareaads>(); }

}  // namespace frontend
