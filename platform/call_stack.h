// The calling levels of a run-time error, as code offsets from the program's
// load address: one source file per system (execinfo and dladdr on POSIX,
// CaptureStackBackTrace on Windows, the browser's stack trace in
// WebAssembly), chosen by the build.
#pragma once

#include <cstdint>

namespace platform {

// Offsets of the frames above the caller of callerOffsets' caller, that is
// above runError: the failing place first, then its calling levels up to
// main, as far as the frames lie in the program itself, at most `capacity`.
// Each is the return address minus one, so that it lies inside the call
// instruction and names the calling line.
int callerOffsets(std::uintptr_t* offsets, int capacity);

// POSIX only, where callerOffsets needs libgcc's unwinder, whose loading
// takes a file descriptor: loads it now, so that a report made once the
// program has run out of descriptors still has its calling levels. The
// window calls it when its first picture is up, off the way to that picture.
void prepareCallerOffsets();

}  // namespace platform
