// Scenarios under a headless sway, on SDL's Wayland driver: the key echo
// program's picture pixel for pixel, keys and a close request; the real
// program's language screen, a key and the menu, checked at the same pixels
// as on X11, and Stop confirmed by a close request; a window that gets no
// surface; and the end of the compositor, which ends the program and its
// error box's process.
#include <dirent.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "child_process.h"
#include "driver_checks.h"
#include "program_views.h"
#include "wayland_session.h"

namespace window_test {

namespace {

// The program's window once it shows, 640 x 480 and titled `title`.
WaylandView expectWindow(WaylandSession& w, ChildProcess& child, const std::string& title) {
    const auto found = w.waitForView(child.pid(), Seconds(20));
    if (!found) {
        const auto status = child.waitForExit(Seconds(0));
        throw Failure("no window of the program appeared" +
                      (status ? "; it ended with " + std::to_string(status->code) + ": " + child.errorOutput()
                              : std::string("; it runs on")));
    }
    check(found->title == title, "the window is titled \"" + found->title + "\" instead of \"" + title + "\"");
    check(found->width == platform::WIDTH && found->height == platform::HEIGHT,
          "the client area is " + std::to_string(found->width) + " x " + std::to_string(found->height));
    return *found;
}

// The processes whose parent is `parent`, from /proc.
std::vector<pid_t> childrenOf(pid_t parent) {
    std::vector<pid_t> children;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return children;
    while (const dirent* entry = readdir(proc)) {
        const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
        if (pid <= 0) continue;
        // pid (name) state ppid ...; the name may hold blanks, not ")".
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        pid_t ppid = 0;
        if (rest >> state >> ppid && ppid == parent) children.push_back(pid);
    }
    closedir(proc);
    return children;
}

// Whether `pid` is gone or a zombie, once it is; false after `timeout`.
bool ends(pid_t pid, Seconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        const auto close = line.rfind(')');
        if (!stat || close == std::string::npos || line.substr(close + 2, 1) == "Z") return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace

void waylandKeysScenario(const std::string& echoProgram) {
    WaylandSession w;
    const ScratchFolder folder;
    const auto canvasFile = folder.path() / "canvas.raw";
    ChildProcess child({echoProgram, canvasFile.string()}, folder.path());
    const auto ready = child.readLine(Seconds(20));
    check(ready && *ready == "ready", "the echo program did not start: " + child.errorOutput());
    const WaylandView view = expectWindow(w, child, ECHO_TITLE);
    const auto capture = [&] { return w.capture(view); };
    const Image expected = imageOf(loadCanvas(canvasFile));
    const auto showsCanvas = [&](const Image& image) { return firstDifference(expected, image); };
    expectView(capture, showsCanvas, "when the program first waits for a key", "wayland-first-wait");

    // Typed characters (a-umlaut is Windows-1252 0xE4), keys without one, and
    // a modifier held.
    struct KeyCase {
        const char* key;
        std::vector<std::string> modifiers;
        const char* expected;
    };
    for (const auto& c : {KeyCase{"a", {}, "97"}, KeyCase{"Right", {}, "0 77"}, KeyCase{"Return", {}, "13"},
                          KeyCase{"Up", {"ctrl"}, "0 141"}, KeyCase{"adiaeresis", {}, "228"}}) {
        w.tap(c.key, c.modifiers);
        expectLine(child, c.expected, c.key);
    }

    w.requestClose(child.pid());
    expectLine(child, "0 107", "the close request");
    check(w.view(child.pid()).has_value(), "the window did not stay open after the close request");
    expectView(capture, showsCanvas, "after the close request", "wayland-after-close");

    w.tap("q");
    expectLine(child, "113", "q");
    expectLine(child, "closed", "closing");
    check(!w.view(child.pid()).has_value(), "the window is still shown when CloseGraph has returned");
    child.writeLine("");
    const auto status = child.waitForExit(Seconds(10));
    check(status && status->exited && status->code == 0, "the echo program did not end with exit code 0");
}

void waylandShellScenario(const std::string& program) {
    const ScratchFolder folder;
    writeShellFamily(folder.path(), 58);
    WaylandSession w;
    ChildProcess child({program}, folder.path());
    const WaylandView view = expectWindow(w, child, PROGRAM_TITLE);
    const auto capture = [&] { return w.capture(view); };

    expectPixels(capture, LANGUAGE_SCREEN, "the language screen", "wayland-language");
    w.tap("Right");
    expectPixels(capture, {slotTop(1, RED), slotTop(2, YELLOW), {75, 85, BLUE}}, "the bar on English",
                 "wayland-english");
    w.tap("Return");
    expectPixels(capture, menuWithItem(1, 9), "the menu on item 1", "wayland-menu");
    w.tap("Up");
    expectPixels(capture, menuWithItem(9, 1), "the menu after Up from item 1", "wayland-menu-stop");
    // A close request is a key like any other: it confirms Stop.
    w.requestClose(child.pid());
    const auto status = child.waitForExit(Seconds(10));
    check(status && status->exited && status->code == 0,
          "the program did not end with exit code 0 after a close request on Stop");
    check(!w.view(child.pid()).has_value(), "the window outlived the program");
}

void waylandNoSurfaceScenario(const std::string& program) {
    const ScratchFolder folder;
    writeShellFamily(folder.path(), 58);
    WaylandSession w;
    // The hint's environment variable overrides the program's choice: with
    // "0" SDL's Wayland driver has no surface for the window.
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    ChildProcess child({program}, folder.path());
    unsetenv("SDL_FRAMEBUFFER_ACCELERATION");
    const auto status = child.waitForExit(Seconds(20));
    check(status.has_value(), "without a window surface the program did not end");
    check(status->exited && status->code == 1, "without a window surface the program did not end with exit code 1");
    const std::string output = child.errorOutput();
    const std::string expected = "torvelin: cannot open the window: SDL's \"wayland\" video driver gives the window "
                                 "no surface to draw on";
    check(output.find(expected) != std::string::npos, "standard error lacks \"" + expected + "\": " + output);
}

}  // namespace window_test

namespace window_test {

void waylandLostDisplayScenario(const std::string& program) {
    const ScratchFolder folder;
    writeShellFamily(folder.path(), 58);
    WaylandSession w;
    ChildProcess child({program}, folder.path());
    const WaylandView view = expectWindow(w, child, PROGRAM_TITLE);
    expectPixels([&] { return w.capture(view); }, LANGUAGE_SCREEN, "the language screen", "wayland-lost-language");
    const std::vector<pid_t> box = childrenOf(child.pid());
    check(!box.empty(), "the program has no error box process while it waits");

    w.endCompositor();
    const auto status = child.waitForExit(Seconds(10));
    check(status.has_value(), "the program runs on after its compositor ended");
    check(status->exited && status->code == 1, "the program did not end with exit code 1 when its compositor ended");
    const std::string expected = std::string("torvelin: Wayland connection to ") + std::getenv("WAYLAND_DISPLAY") +
                                 " broken (the compositor ended)";
    const std::string output = child.errorOutput();
    check(output.find(expected) != std::string::npos, "standard error lacks \"" + expected + "\": " + output);
    for (const pid_t pid : box) check(ends(pid, Seconds(10)), "the error box process outlived the program");
}

}  // namespace window_test
