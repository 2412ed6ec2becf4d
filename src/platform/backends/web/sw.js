// Keeps one build's files for offline play. The build writes the version (made from the files'
// names, which are made from their content) and the list of files; a new build is a new
// worker, which fetches its files beside the old cache and drops the old one once it runs.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'clubdoor-' + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(['./', ...FILES]))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith('clubdoor-') && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    // The page itself: the network's newest when there is one (a new build shows at once),
    // else this build's copy. Its query (the command line) does not choose the file.
    event.respondWith(fetch(request).catch(() =>
      caches.open(CACHE).then((cache) => cache.match('./')).then((page) => page || Response.error())));
    return;
  }
  // Every other file's name changes with its content: a kept copy is always right.
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, { ignoreSearch: true }).then((kept) => kept || fetch(request))));
});
