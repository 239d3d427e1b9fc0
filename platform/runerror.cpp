// The run-time error: closes the window, reports the error number with the
// failing place and its calling levels, and ends the process with the number.
//
// The places are code offsets from the program's load address: the return
// address of each call minus one, so that it lies inside the call instruction
// and `addr2line -e torvelin <offset>` names the calling line. The first is
// the caller of runError (the failing place); the calling levels follow up to
// main, as far as the frames lie in the program itself (at most 16). In
// WebAssembly the places are byte offsets into the .wasm file, as the
// browser's own stack traces give them (the call instruction itself).
#include "runerror.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <dlfcn.h>
#include <execinfo.h>
#endif

#include <cstdio>
#include <cstdlib>

#include "backend.h"
#include "graph.h"

namespace platform {

namespace {

RunErrorHandler theHandler = nullptr;

constexpr int MAX_LEVELS = 16;

#ifdef __EMSCRIPTEN__
// The wasm frames of a JavaScript stack trace, innermost first: the first is
// callerOffsets (which calls this), the next runError, the one after the
// failing place.
EM_JS(int, wasmCallerOffsets, (std::uintptr_t* offsets, int capacity), {
    const limit = Error.stackTraceLimit;
    Error.stackTraceLimit = capacity + 20;
    const trace = new Error().stack;
    Error.stackTraceLimit = limit;
    const places = trace.split("\n").filter((line) => line.includes("wasm-function[")).slice(2, 2 + capacity);
    places.forEach((line, i) => { HEAPU32[(offsets >> 2) + i] = parseInt(line.slice(line.lastIndexOf(":0x") + 3), 16); });
    return places.length;
});

int callerOffsets(std::uintptr_t* offsets, int capacity) { return wasmCallerOffsets(offsets, capacity); }
#else

// Offsets of the frames above runError within the program itself: the
// first frame of the program is this function, the next runError (which calls
// it directly), the one after the failing place. Frames of other modules
// before it (a sanitizer's unwinder) are passed over.
__attribute__((noinline)) int callerOffsets(std::uintptr_t* offsets, int capacity) {
    constexpr int skipped = 2;
    constexpr int foreignAllowed = 4;
    void* frames[MAX_LEVELS + skipped + foreignAllowed];
    const int depth = backtrace(frames, MAX_LEVELS + skipped + foreignAllowed);
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&callerOffsets), &self) == 0) return 0;
    const auto base = reinterpret_cast<std::uintptr_t>(self.dli_fbase);
    auto inProgram = [&](void* frame) {
        Dl_info info{};
        return dladdr(frame, &info) != 0 && info.dli_fbase == self.dli_fbase;
    };

    int first = 0;
    while (first < depth && !inProgram(frames[first])) ++first;
    int count = 0;
    for (int i = first + skipped; i < depth && count < capacity && inProgram(frames[i]); ++i)
        offsets[count++] = reinterpret_cast<std::uintptr_t>(frames[i]) - 1 - base;
    return count;
}
#endif

void appendHex(std::string& text, std::uintptr_t value) {
    char digits[9];
    std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(value & 0xFFFFFFFFu));
    text += digits;
}

}  // namespace

std::string formatRunErrorReport(int code, const std::uintptr_t* offsets, int count) {
    std::string text = "Runtime error " + std::to_string(code) + " at $";
    appendHex(text, count > 0 ? offsets[0] : 0);
    text += '\n';
    for (int i = 1; i < count; ++i) {
        text += "  $";
        appendHex(text, offsets[i]);
        text += '\n';
    }
    text += '\n';
    return text;
}

void setRunErrorHandler(RunErrorHandler handler) { theHandler = handler; }

[[noreturn]] void runError(int code) {
    bgi::CloseGraph();
    if (theHandler != nullptr) {
        theHandler(code);
        std::abort();  // a handler must not return
    }

    std::uintptr_t offsets[MAX_LEVELS];
    const int count = callerOffsets(offsets, MAX_LEVELS);

    const std::string report = formatRunErrorReport(code, offsets, count);
    std::fputs(report.c_str(), stderr);
    std::fflush(stderr);
    // Where no backend is installed there is no window system to ask; the
    // report on standard error is all there is.
    if (Backend* backend = installedBackend(); backend != nullptr) backend->showErrorBox(report);
    std::exit(code);
}

}  // namespace platform
