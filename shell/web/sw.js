// Keeps one build of the page for offline play. scripts/web writes the build's version and its files below;
// a new build is downloaded whole into a cache of its own before it replaces the old one in one step, so a
// download cut halfway leaves the old build playing and two builds never mix.
"use strict";
const VERSION = "@VERSION@";
const FILES = [@FILES@];
const CACHE = "ostrena-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    try {
      // Straight from the server, not from the browser's HTTP cache, which may hold the last build's files.
      await cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" })));
    } catch (error) {
      await caches.delete(CACHE);
      throw error;
    }
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith("ostrena-") && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    // The page opens with its options in the address ("?lang=ja"): any address of the page is the page.
    const found = request.mode === "navigate" ? await cache.match("./", { ignoreSearch: true })
                                              : await cache.match(request, { ignoreSearch: true });
    return found || fetch(request);
  })());
});
