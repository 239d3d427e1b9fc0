// The program's command line: no option gives the 640 x 480 window; the
// options set up full screen and an exhibit's kiosk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Options {
    bool fullscreen = false;
    // Back to the language screen after `idleSeconds` without a key, and
    // after Stop; implies full screen.
    bool kiosk = false;
    int idleSeconds = 120;
};

inline constexpr int MAX_IDLE_SECONDS = 86400;

// The options' table, as --help prints it.
extern const std::string_view OPTIONS_HELP;

struct CommandLine {
    enum class Outcome { Run, Help, Refused };
    Outcome outcome = Outcome::Run;
    Options options;
    std::string refusal;  // why, when refused
};

// Reads the arguments after the program's name. Anything refused (an
// unknown option, a bad --idle) wins over --help.
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

// The command line of main: the options when the program is to run;
// otherwise prints the table (on standard output for --help, on standard
// error after the refusal) and gives the exit code, 0 or 64.
struct Start {
    bool run;
    int exitCode;
    Options options;
};
Start readCommandLine(int argc, char** argv);

}  // namespace platform
