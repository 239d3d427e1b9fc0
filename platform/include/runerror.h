// The run-time error: the one way the program stops on a failure. It closes an
// open window, writes the report ("Runtime error N at $XXXXXXXX", then one line
// "  $XXXXXXXX" per calling level, then an empty line) to standard error,
// shows it in a message box titled "Error" where a display exists, and ends
// the process with N as exit code. Addresses are offsets from the program's
// load address, so `addr2line -e torvelin` resolves them.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

[[noreturn]] void runError(int code);

// The report text for an error number and a list of code offsets.
std::string formatRunErrorReport(int code, const std::uintptr_t* offsets, int count);

// Tests replace the process exit by a handler that throws. The handler must
// not return; nullptr restores the normal behaviour.
using RunErrorHandler = void (*)(int code);
void setRunErrorHandler(RunErrorHandler handler);

}  // namespace platform
