// A scenario on an installed program: started the way a desktop starts it
// from its desktop entry (the Exec line's program found on PATH, run in the
// entry's Path folder), its window must show the language screen exactly as
// the program draws it headless on the same folder; Stop then ends it.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "child_process.h"
#include "driver_checks.h"
#include "headless_run.h"
#include "program_views.h"

namespace window_test {

namespace {

struct Launch {
    std::vector<std::string> command;
    std::filesystem::path folder;
};

// The Exec and Path keys of the entry's [Desktop Entry] group. Field codes
// (%f, %U, ...) are dropped, as a launcher without files to open does.
Launch launchOf(const std::filesystem::path& entry) {
    std::ifstream in(entry);
    check(in.good(), "cannot read " + entry.string());
    Launch launch;
    std::string line, group;
    while (std::getline(in, line)) {
        if (line.starts_with('[')) group = line;
        if (group != "[Desktop Entry]") continue;
        if (line.starts_with("Exec=")) {
            check(line.find_first_of("\"'\\") == std::string::npos, "quoting in Exec is not supported here: " + line);
            std::istringstream words(line.substr(5));
            for (std::string word; words >> word;)
                if (!word.starts_with('%')) launch.command.push_back(word);
        } else if (line.starts_with("Path=")) {
            launch.folder = line.substr(5);
        }
    }
    check(!launch.command.empty(), entry.string() + " has no Exec line");
    check(!launch.folder.empty(), entry.string() + " has no Path line");
    return launch;
}

// A program name without a slash is looked up on PATH.
std::string onPath(const std::string& program) {
    if (program.find('/') != std::string::npos) return program;
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const auto candidate = std::filesystem::path(folder) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    throw Failure(program + " is not on PATH");
}

}  // namespace

void desktopScenario(const std::string& entry) {
    Launch launch = launchOf(entry);
    launch.command[0] = onPath(launch.command[0]);
    const headless::RunResult drawn = headless::runProgram(launch.folder, {});
    check(drawn.scriptEnded, "headless, the program does not reach the language screen in " + launch.folder.string());
    const Image expected = imageOf(drawn.last());

    XSession x;
    ChildProcess child(launch.command, launch.folder);
    const Window window = startProgram(x);
    expectView(x, window, [&](const Image& image) { return firstDifference(expected, image); },
               "the language screen of " + launch.command[0] + " in " + launch.folder.string(), "desktop-language");
    leaveThroughStop(x, child, window);
}

}  // namespace window_test
