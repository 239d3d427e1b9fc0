#include "wayland_session.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "command_output.h"

namespace window_test {

namespace {

bool running(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
    std::string pidField, name, state;
    return status >> pidField >> name >> state && state != "Z";
}

void run(const std::string& command) {
    if (std::system(command.c_str()) != 0) throw std::runtime_error("failed: " + command);
}

}  // namespace

WaylandSession::WaylandSession() {
    if (std::getenv("WAYLAND_DISPLAY") == nullptr || std::getenv("SWAYSOCK") == nullptr)
        throw std::runtime_error("no sway to talk to (WAYLAND_DISPLAY or SWAYSOCK is not set)");
}

std::optional<WaylandView> WaylandSession::view(pid_t pid) {
    // One line "x y width height title" per visible window of the process.
    const std::string found = outputOf(
        "swaymsg -t get_tree -r | jq -r '.. | objects | select(.pid? == " + std::to_string(pid) +
        " and .visible == true) | \"\\(.rect.x) \\(.rect.y) \\(.rect.width) \\(.rect.height) \\(.name)\"'");
    std::istringstream line(found);
    WaylandView v;
    if (!(line >> v.x >> v.y >> v.width >> v.height)) return std::nullopt;
    line.get();
    std::getline(line, v.title);
    return v;
}

std::optional<WaylandView> WaylandSession::waitForView(pid_t pid, Seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        auto found = view(pid);
        // A process that has ended (or is a zombie) shows no window any more.
        if (found || std::chrono::steady_clock::now() > deadline || !running(pid)) return found;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

void WaylandSession::tap(const std::string& key, const std::vector<std::string>& modifiers) {
    // Each wtype makes a keyboard of its own; a key it types at once is
    // lost, one typed after a short wait (-s 20) arrives.
    std::string command = "wtype -s 20";
    for (const auto& m : modifiers) command += " -M " + m;
    command += " -k " + key;
    for (const auto& m : modifiers) command += " -m " + m;
    run(command);
}

void WaylandSession::requestClose(pid_t pid) { run("swaymsg -q '[pid=" + std::to_string(pid) + "] kill'"); }

// swaymsg may see its connection end before it hears an answer.
void WaylandSession::endCompositor() { std::system("swaymsg -q exit"); }

Image WaylandSession::capture(const WaylandView& v) {
    return parsePpm(outputOf("grim -t ppm -g '" + std::to_string(v.x) + "," + std::to_string(v.y) + " " +
                             std::to_string(v.width) + "x" + std::to_string(v.height) + "' -"));
}

}  // namespace window_test
