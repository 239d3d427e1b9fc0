// The data keeper's module (torvelin-keeper.js and .wasm): the checker of a
// family of the visitor's, the builder of monthly records and the limits of
// both. It is fetched when a visitor first opens files or charts records,
// so that a visit which does neither never fetches it; each use is a fresh
// instance of the one compiled module.
import { fetchModule, instantiate, loadScriptGlobal } from './module_loader.js';
import { say } from './texts.js';

// What `promise` gives, or a failure that names what is `missing` and what
// the browser said.
export async function libraryOf(promise, missing) {
  try {
    return await promise;
  } catch (error) {
    throw new Error(`${missing}: ${error.message}`);
  }
}

// A failed fetch of the wasm is tried again next time.
let compiledKeeper = null;
function compileKeeper() {
  compiledKeeper ??= fetchModule(fetch('torvelin-keeper.wasm'));
  compiledKeeper.catch(() => {
    compiledKeeper = null;
  });
  return compiledKeeper;
}

export async function keeperInstance() {
  const [create, compiled] = await libraryOf(Promise.all([
    loadScriptGlobal('torvelin-keeper.js', 'createTorvelinKeeper'), compileKeeper()]), say('keeperMissing'));
  return instantiate(create, compiled, {});
}
