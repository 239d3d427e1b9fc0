// The run-time error: closes the window, reports the error number with the
// failing place and its calling levels, and ends the process with the number.
//
// The places are code offsets from the program's load address (call_stack.h):
// the failing place first, then the calling levels up to main, at most 16.
#include "runerror.h"

#include <cstdio>
#include <cstdlib>

#include "backend.h"
#include "call_stack.h"
#include "graph.h"

namespace platform {

namespace {

RunErrorHandler theHandler = nullptr;

constexpr int MAX_LEVELS = 16;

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
