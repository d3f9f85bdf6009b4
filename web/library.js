// Functions the program calls in the page, linked in with --js-library.
mergeInto(LibraryManager.library, {
  // The browser's language ("es-ES", or "" when it tells none), into the caller's buffer: a page
  // has no environment of its own to read a locale from.
  pitchside_browser_language: function (buffer, size) {
    var language = (typeof navigator !== 'undefined' && navigator.language) || '';
    stringToUTF8(String(language), buffer, size);
  },

  // Copies the settings folder (an in-memory copy of the browser's IndexedDB, mounted by the
  // page) into IndexedDB. One copy runs at a time; a request while one runs makes one more
  // afterwards, so the last write always reaches the database. The page reads
  // Module.pitchsideStore.idle() to know nothing is waiting (before a reload, say).
  pitchside_store_persist__deps: ['$FS'],
  pitchside_store_persist: function () {
    var s = Module.pitchsideStore;
    if (!s) {
      s = Module.pitchsideStore = { busy: false, again: false, copies: 0, failure: null };
      s.idle = function () { return !s.busy && !s.again; };
    }
    if (s.busy) {
      s.again = true;
      return;
    }
    var run = function () {
      s.busy = true;
      FS.syncfs(false, function (err) {
        s.busy = false;
        s.copies++;
        if (err) {
          s.failure = String(err);
          console.warn('[warning] settings: cannot store them in the browser (' + err + '); they last until the page closes');
        }
        if (s.again) {
          s.again = false;
          run();
        }
      });
    };
    run();
  },
});
