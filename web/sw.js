// The game's service worker: it keeps the page, the program, its data and the icons, so that the
// game starts with no network after the first visit. The site build writes in the build's
// version and its files. A new build is a new worker: it fetches that build's files into a cache
// of its own, takes over, and drops the caches of older builds, so the next start is the new one.
"use strict";
const VERSION = "/*version*/";
const FILES = [/*files*/];
const CACHE = "pitchside-" + VERSION;

self.addEventListener("install", event => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Checked with the server, not taken unseen from the browser's own cache: they must be this
    // build's files (an unchanged one costs a "not modified").
    await cache.addAll(FILES.map(name => new Request(name, { cache: "no-cache" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", event => {
  event.waitUntil((async () => {
    for (const key of await caches.keys())
      if (key.startsWith("pitchside-") && key !== CACHE) await caches.delete(key);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", event => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== location.origin) return;
  // Every address of the page (?scene=..., ?seed=...) is the one page.
  const scope = new URL(self.registration.scope).pathname;
  const page = url.pathname === scope || url.pathname === scope + "index.html";
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await (page ? cache.match("./") : cache.match(request, { ignoreSearch: true }));
    return kept || fetch(request);
  })());
});
