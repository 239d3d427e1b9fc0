// Registers the page's service worker (sw.js), which keeps this build's
// files for visits without a network. Where the browser has none, or the
// page is not served over HTTPS or from localhost, the page works as before,
// from the network.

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
