// Where the program runs: the window backend the build was configured with
// (one per build, chosen in CMake). The program's entry point hands itself
// over here.
#pragma once

namespace platform {

// Installs the backend, runs `program` and returns its exit code.
int runOnWindow(int (*program)());

}  // namespace platform
