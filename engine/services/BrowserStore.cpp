/*
 * Forwards persist() to the page's script in a web build; elsewhere the call does nothing.
 */
#include "engine/services/BrowserStore.h"

#ifdef __EMSCRIPTEN__
// web/library.js
extern "C" void pitchside_store_persist();
#endif

namespace pitch::browser_store {

void persist() {
#ifdef __EMSCRIPTEN__
  pitchside_store_persist();
#endif
}

}  // namespace pitch::browser_store
