// Calling levels in WebAssembly, read from a JavaScript stack trace: byte
// offsets into the .wasm file, as the browser's own traces give them (the
// place of the call instruction itself, so nothing is subtracted).
#include <emscripten.h>

#include "call_stack.h"

namespace platform {

namespace {

// The wasm frames of the trace, innermost first: callerOffsets (which calls
// this), runError, then the failing place and its calling levels.
EM_JS(int, wasmCallerOffsets, (std::uintptr_t* offsets, int capacity), {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = capacity + 20;
    const trace = new Error().stack;
    Error.stackTraceLimit = limit;
    const places = trace.split("\n").filter((line) => line.includes("wasm-function[")).slice(2, 2 + capacity);
    places.forEach((line, i) => { HEAPU32[(offsets >> 2) + i] = parseInt(line.slice(line.lastIndexOf(":0x") + 3), 16); });
    return places.length;
});

}  // namespace

int callerOffsets(std::uintptr_t* offsets, int capacity) { return wasmCallerOffsets(offsets, capacity); }

}  // namespace platform
