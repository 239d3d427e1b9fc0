#include "options.h"

#include <charconv>
#include <cstdio>

namespace platform {

const std::string_view OPTIONS_HELP =
    "Usage: torvelin [OPTION]...\n"
    "Shows the yearly lysimeter records of the family in the working folder.\n"
    "Without options it opens its 640 x 480 window.\n"
    "\n"
    "  --fullscreen    fill the screen: the picture keeps 4:3, sharp and centred\n"
    "                  on black; the pointer is hidden\n"
    "  --kiosk         for an exhibit (full screen): after the idle time without\n"
    "                  a key, and after the menu's last item (Quit), back to the\n"
    "                  language screen with the start-up file open; SIGTERM or\n"
    "                  SIGINT end it (exit 0)\n"
    "  --idle=SECONDS  the idle time of --kiosk, 1 to 86400 (default 120)\n"
    "  --help          print this table and exit\n"
    "\n"
    "An unknown option or a bad --idle is refused with exit status 64.\n";

namespace {

constexpr std::string_view IDLE = "--idle=";

// A whole number of seconds in 1..MAX_IDLE_SECONDS, written in digits.
bool readSeconds(std::string_view text, int& seconds) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return false;
    if (value < 1 || value > MAX_IDLE_SECONDS) return false;
    seconds = value;
    return true;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
    CommandLine line;
    bool help = false;
    for (const std::string_view argument : arguments) {
        if (argument == "--fullscreen") {
            line.options.fullscreen = true;
        } else if (argument == "--kiosk") {
            line.options.kiosk = true;
            line.options.fullscreen = true;
        } else if (argument == "--help") {
            help = true;
        } else if (argument.substr(0, IDLE.size()) == IDLE || argument == "--idle") {
            if (!readSeconds(argument.substr(std::min(IDLE.size(), argument.size())), line.options.idleSeconds)) {
                line.outcome = CommandLine::Outcome::Refused;
                line.refusal = "bad idle time in \"";
                line.refusal.append(argument).append("\" (whole seconds, 1 to ");
                line.refusal.append(std::to_string(MAX_IDLE_SECONDS)).append(")");
                return line;
            }
        } else {
            line.outcome = CommandLine::Outcome::Refused;
            line.refusal = "unknown option \"" + std::string(argument) + "\"";
            return line;
        }
    }
    if (help) line.outcome = CommandLine::Outcome::Help;
    return line;
}

Start readCommandLine(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    const CommandLine line = parseCommandLine(arguments);
    switch (line.outcome) {
        case CommandLine::Outcome::Help:
            std::fwrite(OPTIONS_HELP.data(), 1, OPTIONS_HELP.size(), stdout);
            return {false, 0, line.options};
        case CommandLine::Outcome::Refused:
            std::fprintf(stderr, "torvelin: %s\n\n", line.refusal.c_str());
            std::fwrite(OPTIONS_HELP.data(), 1, OPTIONS_HELP.size(), stderr);
            return {false, 64, line.options};
        case CommandLine::Outcome::Run: break;
    }
    return {true, 0, line.options};
}

}  // namespace platform
