// Registers the page's service worker (sw.js), which keeps this build's
// files for visits without a network, and asks it to keep the files fetched
// only when needed as well. Where the browser has none, or the page is not
// served over HTTPS or from localhost, the page works as before, from the
// network.

// Registered once the page has loaded, so that keeping the files does not
// compete with the page's own start.
export function keepForOffline() {
  if (!('serviceWorker' in navigator)) return;
  addEventListener('load', () => {
    navigator.serviceWorker.register('sw.js').catch((error) => {
      console.warn(`The page will not work offline: ${error.message}`);
    });
  });
}

// Once the first picture is up and the browser is idle, the worker is asked
// to keep the files the page fetches only when needed (the keeper's module,
// the zip library, the page's parts loaded when needed, the icons): the
// next visit then charts a CSV with no network, and the bytes before the
// first picture stay the page's own.
export function keepTheRestWhenIdle() {
  if (!('serviceWorker' in navigator)) return;
  const whenIdle = window.requestIdleCallback ?? ((run) => setTimeout(run, 500));
  navigator.serviceWorker.ready.then((registration) => {
    whenIdle(() => registration.active?.postMessage('keep-later'));
  });
}
