// torvelin-snapshot: runs the program headless in a data folder with a key
// script and writes the screen as it is when the script runs out (the
// program is then waiting for a key) to a PNG file.
//
//   torvelin-snapshot DATA_DIR OUT.png KEY...
//
// A KEY is one of Enter, Esc, Space, Up, Down, Left, Right, Close, or a
// single character typed as it is; each key is one wait of the program.
#include <cstdio>
#include <map>
#include <string>

#include "headless_run.h"
#include "png_writer.h"

namespace {

bool keyBytes(const std::string& name, std::string& bytes) {
    static const std::map<std::string, std::string> named = {
        {"Enter", "\r"},          {"Esc", "\x1b"},          {"Space", " "},
        {"Up", std::string("\0H", 2)},    {"Down", std::string("\0P", 2)},
        {"Left", std::string("\0K", 2)},  {"Right", std::string("\0M", 2)},
        {"Close", std::string("\0k", 2)},
    };
    if (const auto found = named.find(name); found != named.end()) {
        bytes = found->second;
        return true;
    }
    if (name.size() == 1) {
        bytes = name;
        return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: torvelin-snapshot DATA_DIR OUT.png KEY...\n");
        return 2;
    }
    headless::Script script;
    for (int i = 3; i < argc; ++i) {
        std::string bytes;
        if (!keyBytes(argv[i], bytes)) {
            std::fprintf(stderr, "torvelin-snapshot: unknown key \"%s\"\n", argv[i]);
            return 2;
        }
        script.push_back({bytes, ""});
    }
    std::error_code error;
    if (!std::filesystem::is_directory(argv[1], error)) {
        std::fprintf(stderr, "torvelin-snapshot: %s is not a folder\n", argv[1]);
        return 2;
    }

    const headless::RunResult run = headless::runProgram(argv[1], script);
    if (!run.scriptEnded) {
        std::fprintf(stderr, "torvelin-snapshot: the program ended (exit code %d) before the script ran out\n",
                     run.exitCode);
        return 1;
    }
    if (!platform::writePng(run.last(), argv[2])) {
        std::fprintf(stderr, "torvelin-snapshot: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
