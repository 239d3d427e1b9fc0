// Where the program runs: the window backend the build was configured with
// (one per build, chosen in CMake). The program's entry point hands itself
// and its command line over here.
#pragma once

namespace platform {

// Reads the command line (options.h), installs the backend, runs `program`
// and returns its exit code; --help and a refused command line end at once
// (exit code 0 or 64).
int runOnWindow(int (*program)(), int argc, char** argv);

}  // namespace platform
