// Keeps one build of the page for offline play. scripts/web writes the build's version and its files below;
// a new build is downloaded whole into a cache of its own before it replaces the old one in one step, so a
// download cut halfway leaves the old build playing and two builds never mix.
"use strict";
const VERSION = "@VERSION@";
// Each file of the build with the SHA-256 of its bytes: a file that does not match was not made by this
// build (a server half-way through replacing them) and the download is refused whole.
const FILES = [@FILES@];
const CACHE = "ostrena-" + VERSION;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // Straight from the server, not from the browser's HTTP cache, which may hold the last build's files.
    const responses = await Promise.all(FILES.map(async ({ url, sha256 }) => {
      const response = await fetch(new Request(url, { cache: "reload" }));
      if (!response.ok) throw new Error(url + ": " + response.status);
      if (hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())) !== sha256)
        throw new Error(url + " is not of build " + VERSION);
      return [url, response];
    }));
    const cache = await caches.open(CACHE);
    try {
      for (const [url, response] of responses) await cache.put(url, response);
      // An older build's worker taking over meanwhile clears every cache but its own; then try again later.
      if (!(await caches.has(CACHE)) || (await cache.keys()).length !== FILES.length)
        throw new Error("the cache of build " + VERSION + " was cleared while it was filled");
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
