const BUILD = { id: 'unpublished', files: {}, later: {} };
// The page's service worker: it keeps one build's files whole, so that after
// one visit the page starts with no network at all. The line above is
// written by publish.mjs: the build's identity and each file with the
// SHA-256 of its content, those kept at once (files) apart from those the
// page fetches only when a visitor first needs them (later: the keeper's
// module, the zip library, the page's parts loaded when needed, the
// icons), which are kept in the build's cache
// then, with the same check, or once the page, idle after its first
// picture, asks for them, so that after one visit the keeper's module too
// works with no network.
//
// A build is kept only when every file has come in with the content the
// list names; a folder caught half-way through being published leaves the
// build before in place, to be tried again on the next visit. A new build's
// worker waits until no page of the old one is open, so a page runs on the
// files of one build from its start to its end; then the old build's files
// are deleted.
'use strict';

const CACHE = `torvelin-${BUILD.id}`;
const SCOPE = new URL(self.registration.scope);

async function digestOf(response) {
  const bytes = await response.clone().arrayBuffer();
  return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)),
    (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// The file `name` of this build from the server, if it has the content
// `hash`. Names without a hash are asked of the server again; hashed ones
// may come from the browser's cache. index.html is asked for as the page's
// folder, which the browser has just loaded and so only revalidates.
async function fetchChecked(name, hash) {
  const address = name === 'index.html' ? SCOPE : new URL(name, SCOPE);
  const response = await fetch(address, { cache: /\.[0-9a-f]{16}\./.test(name) ? 'default' : 'no-cache' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  if (await digestOf(response) !== hash) throw new Error(`${name} is not the file of build ${BUILD.id}`);
  return response;
}

async function keepBuild() {
  const fetched = await Promise.all(Object.entries(BUILD.files).map(async ([name, hash]) =>
    [name, await fetchChecked(name, hash)]));
  const cache = await caches.open(CACHE);
  await Promise.all(fetched.map(([name, response]) => keep(cache, name, response)));
}

// The files of `later` this build's cache does not hold yet, kept one by
// one; one that does not come is asked for again the next time.
async function keepLater() {
  if (!await caches.has(CACHE)) return;
  const cache = await caches.open(CACHE);
  await Promise.all(Object.entries(BUILD.later).map(async ([name, hash]) => {
    if (await cache.match(new URL(name, SCOPE))) return;
    await keep(cache, name, await fetchChecked(name, hash));
  }).map((keeping) => keeping.catch(() => {})));
}

// Kept without Vary, so that any request for the name finds it; the page's
// folder itself under index.html's content as well.
function keep(cache, name, response) {
  const headers = new Headers(response.headers);
  headers.delete('Vary');
  const kept = () => new Response(response.clone().body, { status: response.status, headers });
  const urls = name === 'index.html' ? [new URL(name, SCOPE), SCOPE] : [new URL(name, SCOPE)];
  return Promise.all(urls.map((url) => cache.put(url, kept())));
}

// A file of `later` from the network, kept in this build's cache (unless a
// newer build has deleted it) when it is the one the list names; any other
// content is refused, so that the page never runs it with this build's files.
async function fetchLater(request, name) {
  const response = await fetch(request);
  if (!response.ok) return response;
  if (await digestOf(response) !== BUILD.later[name]) return Response.error();
  if (await caches.has(CACHE)) await keep(await caches.open(CACHE), name, response);
  return response;
}

// Where the browser can, it takes the kept files straight from the cache,
// without starting this script for each request; the fetch handler below
// does the same elsewhere, and keeps the files of `later`, which therefore
// always come to it.
function routeToCache(event) {
  if (!event.addRoutes || typeof URLPattern !== 'function') return Promise.resolve();
  const toThisScript = Object.keys(BUILD.later).map((name) => ({
    condition: { urlPattern: new URLPattern({ pathname: `${SCOPE.pathname}${name}` }) },
    source: 'fetch-event',
  }));
  return event.addRoutes([...toThisScript, {
    condition: { urlPattern: new URLPattern({ pathname: `${SCOPE.pathname}*` }), requestMethod: 'GET' },
    source: { cacheName: CACHE },
  }]).catch(() => {});
}

self.addEventListener('install', (event) => {
  event.waitUntil(Promise.all([routeToCache(event), keepBuild()]).catch(async (error) => {
    await caches.delete(CACHE);
    throw error;
  }));
});

self.addEventListener('message', (event) => {
  if (event.data === 'keep-later') event.waitUntil(keepLater());
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((name) => name.startsWith('torvelin-') && name !== CACHE).map((name) => caches.delete(name)))));
});

// The page's folder itself is its index.html.
function keptName(request) {
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== SCOPE.origin || !url.pathname.startsWith(SCOPE.pathname)) return null;
  const name = url.pathname.slice(SCOPE.pathname.length) || 'index.html';
  return Object.hasOwn(BUILD.files, name) || Object.hasOwn(BUILD.later, name) ? name : null;
}

self.addEventListener('fetch', (event) => {
  const name = keptName(event.request);
  if (name === null) return;
  const fromNetwork = Object.hasOwn(BUILD.later, name) ? () => fetchLater(event.request, name) : () => fetch(event.request);
  event.respondWith(caches.match(new URL(name, SCOPE), { cacheName: CACHE, ignoreVary: true })
    .then((kept) => kept ?? fromNetwork()));
});
