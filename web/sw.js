// Keeps every file of the page in the browser's cache so that a second visit starts offline.
// The deploy step writes the version (a digest of the files) and the list below; a new version
// caches the new files before it takes over and then drops the old copy.
'use strict';

const VERSION = '@VERSION@';
const FILES = [@FILES@];
const CACHE = 'isopaint-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('isopaint-') && name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The copy first, the network for what is not in it (the game's own requests, for example).
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((copy) => copy || fetch(event.request)));
});
