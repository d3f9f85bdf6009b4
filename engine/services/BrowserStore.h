#pragma once
// The settings store's durable step in a web page. There the data folder is an in-memory copy of
// the browser's IndexedDB (mounted by the page before the game starts), so a file renamed into
// place lasts only once the page has copied the folder into the database. Settings hands every
// replaced store here instead of syncing it to a disk; the copy runs in the background, one at a
// time, and always ends with the latest store. Outside a browser there is nothing to do.

namespace pitch::browser_store {

// True where the settings folder lives in the browser (the web build).
constexpr bool kActive =
#ifdef __EMSCRIPTEN__
    true;
#else
    false;
#endif

// Asks the page to copy the settings folder into IndexedDB.
void persist();

}  // namespace pitch::browser_store
