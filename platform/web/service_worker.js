// The page's service worker: it keeps every file of one build in a cache named by the build's
// hash and answers the page from it, so the game starts with the network off. The build's list
// (torvaPage: each file's size and SHA-256) is written ahead of this source at build time.
'use strict';

const cacheName = 'torva-' + torvaPage.build;
const scope = new URL(self.registration.scope);

// The page's address for a file of the list ('' for the folder itself: its index.html).
function fileOf(url) {
  if (url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname)) return null;
  const name = decodeURIComponent(url.pathname.slice(scope.pathname.length));
  if (name === '') return 'index.html';
  return Object.prototype.hasOwnProperty.call(torvaPage.files, name) ? name : null;
}

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// One file from the network, past the browser's cache, checked against this build's list: a
// server that already serves a newer build must not slip its files into this set.
async function fetchChecked(name) {
  const response = await fetch(new URL(name, scope), {cache: 'no-store'});
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const bytes = await response.clone().arrayBuffer();
  if (name === 'page_files.json') {
    if (JSON.parse(new TextDecoder().decode(bytes)).build !== torvaPage.build)
      throw new Error(`${name}: another build's list`);
  } else if (hex(await crypto.subtle.digest('SHA-256', bytes)) !== torvaPage.files[name].sha256) {
    throw new Error(`${name}: not this build's bytes`);
  }
  // Stored decoded and with only its type: the cache holds the bytes the page reads.
  return new Response(bytes, {headers: {'Content-Type': response.headers.get('Content-Type') || ''}});
}

// Every file, all or nothing: the set is written under its own name only once it is whole.
self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const names = Object.keys(torvaPage.files).concat('page_files.json');
    const responses = await Promise.all(names.map(fetchChecked));
    const cache = await caches.open(cacheName);
    await Promise.all(names.map((name, i) => cache.put(new URL(name, scope), responses[i])));
  })().catch(async (e) => {
    await caches.delete(cacheName);
    throw e;
  }));
});

// Once this build is the one in charge, the sets of the builds before it go, whole.
self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('torva-') && name !== cacheName) await caches.delete(name);
  })());
});

// A new build waits until no window runs the old one (the browser's own rule), so a window
// never loses the files of the build it started on; the next start runs the new build.

// This build's files from its own set, never from another build's; the network only for what
// the set does not hold (the file went missing from the browser's storage).
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  const name = fileOf(new URL(event.request.url));
  if (name === null) return;
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const kept = await cache.match(new URL(name, scope));
    return kept || fetch(event.request);
  })());
});
