// The first of the page's scripts to run, as soon as it is in: it takes up
// the module's files, which the page's head asked for first, and has the
// browser compile the module while it arrives, so that the compile waits
// neither for the rest of the page to load nor for it to set up. page.js
// takes up what this started.
'use strict';

window.torvelinStart = (() => {
  // The module's files; the build gives them hashed names in these literals.
  const files = { js: 'torvelin.js', wasm: 'torvelin.wasm', data: 'torvelin.data' };
  const responses = { wasm: fetch(files.wasm), data: fetch(files.data) };
  // Compiled from a copy of the answer, which the browser feeds to the
  // compiler itself; page.js reads the answer to count its bytes. Null where
  // the module has to be compiled from its bytes instead.
  const compiled = responses.wasm.then((response) => {
    if (!response.ok || typeof WebAssembly !== 'object' || !('compileStreaming' in WebAssembly)
        || response.headers.get('Content-Type') !== 'application/wasm') return null;
    return WebAssembly.compileStreaming(response.clone());
  });
  // A rejection is reported by page.js, not as an unhandled one.
  for (const promise of [responses.wasm, responses.data, compiled]) promise.catch(() => {});
  return { files, responses, compiled };
})();
