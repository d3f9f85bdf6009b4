/*
 * Touches the advertising controller in awake, which creates it if nothing has yet.
 */
#include "frontend/um_InitializeAds.h"

#include "engine/core/Registry.h"
#include "kit/Advertising.h"

namespace frontend {

void um_InitializeAds::reflect([[maybe_unused]] pitch::TypeBuilder<um_InitializeAds>& t) {}

void um_InitializeAds::awake() { kit::ads::touchController(); }

}  // namespace frontend
