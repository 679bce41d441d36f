// The page kept for the classroom that has no network: every file of the
// site is kept when the page is first opened, and served from there after,
// so that a page opened once opens again with the server gone. A new build
// (another list below) keeps its files anew and drops the old ones.
"use strict";
const KEPT = "quorvik-plus-@QUORVIK_SITE_VERSION@";
const FILES = @QUORVIK_SITE_FILES@;

// Each file from the network, not the browser's HTTP cache: a server that lets
// its files be kept for days would otherwise give a new build the old ones.
self.addEventListener("install", (event) => {
  const fresh = FILES.map((file) => new Request(file, { cache: "reload" }));
  event.waitUntil(caches.open(KEPT).then((cache) => cache.addAll(fresh)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((name) => name !== KEPT).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()));
});

// The kept file first (the page whatever its ?tutor=), else the network.
self.addEventListener("fetch", (event) => {
  // The school's server answers its own questions: never kept.
  if (event.request.method !== "GET" || new URL(event.request.url).pathname.startsWith("/api/")) return;
  event.respondWith(
    caches.open(KEPT)
      .then((cache) => cache.match(event.request, { ignoreSearch: event.request.mode === "navigate" }))
      .then((kept) => kept || fetch(event.request)));
});
