/*
 * Asks the page for the browser's language and parses it like any locale text; empty means
 * Unknown.
 */
#include "engine/services/Locale.h"

// web/library.js
extern "C" void pitchside_browser_language(char* buffer, int size);

namespace pitch {

SystemLanguage systemLanguage() {
  char browser[64] = {};
  pitchside_browser_language(browser, sizeof browser);
  return browser[0] ? languageFromLocale(browser) : SystemLanguage::Unknown;
}

}  // namespace pitch
