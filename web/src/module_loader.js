// How the page loads an Emscripten module, the program's and the keeper's
// alike: its script, which defines the module's factory as a global of its
// own; its wasm, compiled while it arrives where the host sends it as
// application/wasm, and from its bytes once read where the browser refuses
// that for another type (application/octet-stream, as some hosts send); and
// instances made from the one compiled module.

// A module file that could not be had: not loaded (the network or the
// server refused it) or damaged (it came but is not what it should be), with
// what the browser said.
export class LoadFault extends Error {
  constructor(kind, detail) {
    super(String(detail));
    this.kind = kind;
    this.detail = detail;
  }
}

// The script `src` (a module's or a library's), added to the page once;
// resolves to the global `name` it defines. A script that fails to load is
// tried again on the next call; the server's answer for it says why it
// failed, which the script element does not.
const scripts = new Map();
export function loadScriptGlobal(src, name) {
  if (window[name] !== undefined) return Promise.resolve(window[name]);
  if (!scripts.has(src)) {
    scripts.set(src, new Promise((loaded, failed) => {
      const script = document.createElement('script');
      script.src = src;
      script.onload = () => (window[name] !== undefined ? loaded(window[name])
        : failed(new LoadFault('damaged', `${name} is not defined`)));
      script.onerror = () => {
        script.remove();
        scripts.delete(src);
        fetch(src, { method: 'HEAD' }).then((answer) => answer.status, (error) => error.message)
          .then((status) => failed(new LoadFault(status === 200 ? 'damaged' : 'notLoaded', status)));
      };
      document.head.append(script);
    }));
  }
  return scripts.get(src);
}

// The answer `responding` (a fetch) resolves to, when it is a good one.
async function answerOf(responding) {
  let response;
  try {
    response = await responding;
  } catch (error) {
    throw new LoadFault('notLoaded', error.message);
  }
  if (!response.ok) throw new LoadFault('notLoaded', response.status);
  return response;
}

// All of the body of `response`, read as it arrives; onPiece(byteLength) is
// told of each piece when it comes in.
async function readCounted(response, onPiece) {
  const reader = response.body.getReader();
  const pieces = [];
  let length = 0;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      pieces.push(value);
      length += value.byteLength;
      onPiece(value.byteLength);
    }
  } catch (error) {
    throw new LoadFault('notLoaded', error.message);
  }
  const bytes = new Uint8Array(length);
  let at = 0;
  for (const piece of pieces) {
    bytes.set(piece, at);
    at += piece.byteLength;
  }
  return bytes;
}

// The module compiled from the wasm `responding` fetches, its bytes counted
// as readCounted does. The browser compiles a copy of the body while it
// arrives (`streaming`: that compile, where it was started before); where
// it refuses to (a TypeError: the host sends another type than
// application/wasm, or the browser has no such compile), the module is
// compiled from the bytes read.
export async function fetchModule(responding, onPiece = () => {}, streaming = undefined) {
  const response = await answerOf(responding);
  const streamed = streaming ?? (async () => WebAssembly.compileStreaming(response.clone()))();
  // A failure of the copy is reported below, once the body has been read.
  streamed.catch(() => {});
  const bytes = await readCounted(response, onPiece);
  try {
    return await streamed.catch((refusal) => {
      if (refusal instanceof TypeError) return WebAssembly.compile(bytes);
      throw refusal;
    });
  } catch (error) {
    throw new LoadFault('damaged', error.message);
  }
}

// A new instance of the module whose factory is `create`, from `compiled`
// (its compiled wasm, or a promise of it: the module's JavaScript sets up
// its run time meanwhile), with the module options `options`.
export function instantiate(create, compiled, options) {
  return new Promise((resolve, reject) => {
    create({
      ...options,
      instantiateWasm(imports, receive) {
        Promise.resolve(compiled).then(async (module) => receive(await WebAssembly.instantiate(module, imports), module))
          .catch(reject);
        return {};
      },
    }).then(resolve, reject);
  });
}
