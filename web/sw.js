"use strict";
// The installed game's service worker. It keeps every file of one build in a cache named by the build's
// content hash and answers the page from it, so the game opens offline. A new build is taken whole: its
// worker fills a cache of its own while the old worker goes on serving the old build, and takes over only
// once no page of the old build is open (the next launch); then the old cache goes. Files of two builds
// never meet. A cached file that is not the build's (its size is wrong: a broken write, a full disk) is
// fetched again. The build writes the two constants below.
const build = "@BUILD@";
const files = @FILES@;  // [[path from the scope, bytes], ...]

const cacheName = `lotescape-${build}`;
const scope = new URL(self.registration.scope);
const expected = new Map(files.map(([path, bytes]) => [new URL(path, scope).href, bytes]));
const page = new URL("index.html", scope).href;

async function fetchWhole(url) {
  const response = await fetch(url, { cache: "no-cache" });
  const body = await response.clone().arrayBuffer();
  return response.ok && body.byteLength === expected.get(url) ? response : null;
}

self.addEventListener("install", (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(cacheName);
      for (const url of expected.keys()) {
        const response = await fetchWhole(url);
        if (!response) throw new Error(`${url} is not the file of build ${build}`);
        await cache.put(url, response);
      }
    })(),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys())
        if (name.startsWith("lotescape-") && name !== cacheName) await caches.delete(name);
      await self.clients.claim();
    })(),
  );
});

// The page is one file whatever its query (?showcase, ?bot=...) and whether its folder or its name is asked.
function keyOf(request) {
  const url = new URL(request.url);
  url.hash = "";
  if (request.mode === "navigate") {
    url.search = "";
    if (url.href === scope.href) return page;
  }
  return url.href;
}

async function answer(request) {
  const key = keyOf(request);
  if (!expected.has(key)) return fetch(request);
  const cache = await caches.open(cacheName);
  const cached = await cache.match(key);
  if (cached && (await cached.clone().arrayBuffer()).byteLength === expected.get(key)) return cached;
  const fresh = await fetchWhole(key);
  if (!fresh) return fetch(request);
  await cache.put(key, fresh.clone());
  return fresh;
}

self.addEventListener("fetch", (event) => {
  if (event.request.method === "GET") event.respondWith(answer(event.request));
});
