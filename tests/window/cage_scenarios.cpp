// Scenarios under a headless cage (run_under_cage.sh), the kiosk compositor,
// which sizes its one window to the whole output: the real program, started
// as cage's user the way the kiosk service starts it, without options
// through Xwayland or on SDL's Wayland driver, and with --kiosk on the
// driver SDL chooses itself, fills the output with its picture, 4:3 and
// centred; and it ends when cage ends, with exit code 1 and a line naming
// the display it lost, leaving no process behind.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "command_output.h"
#include "driver_checks.h"
#include "program_views.h"

namespace window_test {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr) throw std::runtime_error(std::string("no cage to talk to (") + name + " is not set)");
    return value;
}

// The whole output, as grim takes it.
Image captureOutput() { return parsePpm(outputOf("grim -t ppm -")); }

// Where the 640 x 480 picture belongs on a width x height output: the
// largest 4:3 size that fits, centred, or the whole factor below it where
// that factor reaches 85 % of it.
struct Placement {
    double left, top, scale;
};
Placement placementOn(int width, int height) {
    const double fit = std::min(width / double(platform::WIDTH), height / double(platform::HEIGHT));
    const double whole = std::floor(fit);
    const double scale = whole >= 1 && whole >= 0.85 * fit ? whole : fit;
    return {(width - platform::WIDTH * scale) / 2, (height - platform::HEIGHT * scale) / 2, scale};
}

// The output pixel that holds the centre of picture pixel (x, y).
PixelCheck onOutput(const Placement& p, const PixelCheck& c) {
    return {int(std::floor(p.left + (c.x + 0.5) * p.scale)), int(std::floor(p.top + (c.y + 0.5) * p.scale)),
            c.colour};
}

// Processes whose working directory is `folder`: the program and anything
// it started there, such as its error box's process.
std::vector<std::string> processesIn(const std::filesystem::path& folder) {
    std::vector<std::string> found;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string pid = entry.path().filename().string();
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        if (std::filesystem::read_symlink(entry.path() / "cwd", ignored) == folder) found.push_back(pid);
    }
    return found;
}

// The program with `options` on SDL's video driver `videoDriver`, or on the
// one SDL chooses where that is empty.
void cageScenario(const std::string& program, const std::vector<std::string>& options, const std::string& videoDriver,
                  const std::string& displayName) {
    const pid_t cage = std::stoi(environment("CAGE_PID"));
    std::vector<std::string> command;
    std::istringstream prefix(environment("AS_CAGE_USER"));
    for (std::string word; prefix >> word;) command.push_back(word);
    command.push_back(program);
    command.insert(command.end(), options.begin(), options.end());

    // The data files are cage's user's to read, as in the kiosk's data folder.
    const ScratchFolder folder;
    writeShellFamily(folder.path(), 58);
    using std::filesystem::perms;
    std::filesystem::permissions(folder.path(), perms::owner_all | perms::group_read | perms::group_exec |
                                                    perms::others_read | perms::others_exec);
    for (const auto& file : std::filesystem::directory_iterator(folder.path()))
        std::filesystem::permissions(file.path(), perms::owner_read | perms::owner_write | perms::group_read |
                                                      perms::others_read);

    const std::string shotName = "cage-" + (videoDriver.empty() ? "sdl-choice" : videoDriver);
    if (!videoDriver.empty()) setenv("SDL_VIDEODRIVER", videoDriver.c_str(), 1);
    else unsetenv("SDL_VIDEODRIVER");
    ChildProcess child(command, folder.path());
    unsetenv("SDL_VIDEODRIVER");

    const Image first = captureOutput();
    check(first.width > 0, "grim took no picture of cage's output");
    const Placement place = placementOn(first.width, first.height);
    // The language screen, and the help box's left edge beside the black
    // screen, at the picture pixels' centres on the output.
    std::vector<PixelCheck> checks;
    for (const auto& c : LANGUAGE_SCREEN) checks.push_back(onOutput(place, c));
    for (const auto& c : {PixelCheck{69, 200, BLACK}, PixelCheck{70, 200, YELLOW}, PixelCheck{580, 200, YELLOW},
                          PixelCheck{581, 200, BLACK}})
        checks.push_back(onOutput(place, c));
    try {
        expectPixels(captureOutput, checks,
                     "the language screen filling the " + std::to_string(first.width) + " x " +
                         std::to_string(first.height) + " output",
                     shotName);
    } catch (const Failure& failure) {
        const auto ended = child.waitForExit(Seconds(0));
        if (!ended) throw;
        throw Failure(std::string(failure.what()) + "; the program ended with " + std::to_string(ended->code) +
                      ": " + child.errorOutput());
    }

    // As the kiosk service ends it: Debian's cage aborts on SIGTERM.
    check(kill(cage, SIGHUP) == 0, "cannot end cage");
    const auto status = child.waitForExit(Seconds(10));
    check(status.has_value(), "the program outlived cage by 10 s");
    const std::string output = child.errorOutput();
    check(status->exited && status->code == 1,
          std::string("the program did not end with exit code 1 when cage ended, but ") +
              (status->exited ? "with " : "by signal ") + std::to_string(status->code) + ": " + output);
    check(output.find(displayName) != std::string::npos,
          "standard error does not name the display " + displayName + " that was lost: " + output);
    const auto deadline = std::chrono::steady_clock::now() + Seconds(5);
    while (!processesIn(folder.path()).empty() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto left = processesIn(folder.path());
    check(left.empty(), "process " + (left.empty() ? std::string() : left.front()) +
                            " of the program still runs after it ended");
}

}  // namespace

void cageXwaylandScenario(const std::string& program) { cageScenario(program, {}, "x11", environment("DISPLAY")); }

void cageWaylandScenario(const std::string& program) {
    cageScenario(program, {}, "wayland", environment("WAYLAND_DISPLAY"));
}

// As the kiosk service runs it: SDL 2 prefers X11, here through Xwayland.
void cageKioskScenario(const std::string& program) {
    cageScenario(program, {"--kiosk"}, "", environment("DISPLAY"));
}

}  // namespace window_test
