// Functions the program calls in the page, linked in with --js-library.
mergeInto(LibraryManager.library, {
  // SDL hands its audio context here when it opens the device. A phone lets a page start sound
  // only inside the events that end a touch or a press (touchend, pointerup, click, keyup), not
  // at touchstart: each of them asks the context to run until it does, and then the listeners
  // go. A context the system stops later (a call, the page hidden) is asked again the same way.
  // Module.pitchsideAudio tells the page and its tests how it stands.
  $autoResumeAudioContext: function (ctx) {
    var events = ['touchend', 'pointerup', 'click', 'keyup'];
    var state = Module.pitchsideAudio = { context: ctx, listening: false, resumes: 0 };
    var resume = function () {
      if (ctx.state === 'running' || ctx.state === 'closed') {
        stop();
        return;
      }
      state.resumes++;
      ctx.resume().then(function () {
        if (ctx.state === 'running') stop();
      }, function () {});
    };
    var listen = function () {
      if (state.listening) return;
      state.listening = true;
      events.forEach(function (e) { document.addEventListener(e, resume, { capture: true, passive: true }); });
    };
    var stop = function () {
      if (!state.listening) return;
      state.listening = false;
      events.forEach(function (e) { document.removeEventListener(e, resume, { capture: true }); });
    };
    ctx.addEventListener('statechange', function () {
      if (ctx.state === 'running' || ctx.state === 'closed') stop();
      else listen();
    });
    if (ctx.state !== 'running') listen();
  },

  // The browser's language ("es-ES", or "" when it tells none), into the caller's buffer: a page
  // has no environment of its own to read a locale from.
  pitchside_browser_language: function (buffer, size) {
    var language = (typeof navigator !== 'undefined' && navigator.language) || '';
    stringToUTF8(String(language), buffer, size);
  },

  // The safe-area insets the page read (the notch, rounded corners), in CSS pixels: left, right,
  // top and bottom into out[0..3]; 0 until the page has read them.
  pitchside_page_insets: function (out) {
    var insets = Module.pageInsets || [0, 0, 0, 0];
    for (var i = 0; i < 4; ++i) HEAPF32[(out >> 2) + i] = insets[i] || 0;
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
