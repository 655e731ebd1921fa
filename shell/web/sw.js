// Keeps one build of the page for offline play. scripts/web writes the build's version and its files below;
// a new build's page, loader, wasm and first package are downloaded whole into a cache of its own before it
// replaces the old one in one step, so a download cut halfway leaves the old build playing and two builds
// never mix; its later packages join that cache as the page fetches them.
"use strict";
const VERSION = "@VERSION@";
// Each file of the build with the SHA-256 of its bytes: a file that does not match was not made by this
// build (a server half-way through replacing them) and the download is refused whole.
const FILES = [@FILES@];
const CACHE = "ostrena-" + VERSION;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, "0")).join("");

// The page's own files and its first package, without which no game starts, are fetched at install; the
// later packages are kept as the page fetches them, or carried over from the last build when unchanged.
const CORE = FILES.filter((file) => !file.later);
const LATER = new Map(FILES.filter((file) => file.later).map((file) => [file.url, file.sha256]));

const checked = async (url, sha256, response) => {
  if (!response || !response.ok) throw new Error(url + ": " + (response ? response.status : "nothing"));
  if (hex(await crypto.subtle.digest("SHA-256", await response.clone().arrayBuffer())) !== sha256)
    throw new Error(url + " is not of build " + VERSION);
  return response;
};

// Files named after their contents are the same whoever holds them: the browser's HTTP cache (which the page
// has just filled) may give them. The others come straight from the server, not from an HTTP cache that
// may hold the last build's.
const hashed = (url) => /\.[0-9a-f]{16}\.[a-z]+$/.test(url);

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const responses = await Promise.all(CORE.map(async ({ url, sha256 }) =>
      [url, await checked(url, sha256, await fetch(new Request(url, { cache: hashed(url) ? "default" : "reload" })))]));
    const carried = [];
    for (const name of await caches.keys()) {
      if (!name.startsWith("ostrena-") || name === CACHE) continue;
      const old = await caches.open(name);
      for (const [url, sha256] of LATER) {
        const response = await old.match(url);
        if (response) carried.push([url, await checked(url, sha256, response).catch(() => null)]);
      }
    }
    const cache = await caches.open(CACHE);
    try {
      for (const [url, response] of responses) await cache.put(url, response);
      for (const [url, response] of carried) if (response) await cache.put(url, response);
      // An older build's worker taking over meanwhile clears every cache but its own; then try again later.
      if (!(await caches.has(CACHE)) || (await cache.keys()).length < CORE.length)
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
    if (found) return found;
    const url = new URL(request.url).pathname.split("/").pop();
    const response = await fetch(request);
    // A later package of this build, checked, is kept for the next visit without a network.
    if (LATER.has(url) && response.ok) {
      event.waitUntil(checked(url, LATER.get(url), response.clone())
        .then((copy) => cache.put(url, copy))
        .catch((error) => console.warn("[ostrena] warning: offline copy: " + error)));
    }
    return response;
  })());
});
