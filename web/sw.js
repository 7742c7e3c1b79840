// The offline copy: every file of one build in a cache named after it (offline_files.py fills
// in the name and the list). The page's files come from the cache first, so the game starts
// with no network. A new build's worker fills its own cache meanwhile and takes over once no
// page of the old build is open (a page never mixes two builds' files), then drops the old cache.
'use strict';
var Build = '@BUILD@';
var Files = @FILES@;
var Cache = 'driftwood-' + Build;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(Cache).then(function (cache) {
    // Past any HTTP cache: the files must be this build's.
    return cache.addAll(Files.map(function (f) { return new Request(f, { cache: 'reload' }); }));
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('driftwood-') === 0 && n !== Cache; })
      .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's address carries the play options: one cached page serves them all.
  event.respondWith(caches.open(Cache).then(function (cache) {
    return cache.match(request, { ignoreSearch: request.mode === 'navigate' }).then(function (hit) {
      return hit || fetch(request);
    });
  }));
});
