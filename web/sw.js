// The page's service worker, registered only when the page is served over
// http(s) (offline.js): it stores every file of the page when installed and
// answers the page's requests from that store, so that the page opens and
// runs with no network. page-files.js names the files and the build; a new
// build is a new store, which replaces the old one whole.
"use strict";

importScripts("page-files.js");
const store = `burgers-${BURGERS_PAGE_BUILD}`;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(store)
    .then((cache) => cache.addAll(BURGERS_PAGE_FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names
      .filter((name) => name.startsWith("burgers-") && name !== store)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The stored file first; what the store lacks (a file added by hand to the
// host's folder) from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(store)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((stored) => stored ?? fetch(event.request)));
});
