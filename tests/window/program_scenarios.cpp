// Scenarios on the real program in a folder of its own: a visit from the
// language screen through the menu to Stop, the two ways a run-time error
// shows itself (before the window exists and while it is open), its report
// and box when no file descriptor is left, the box going with a program
// that is killed, and a run with no display to reach; the run-time errors
// also of the Windows program under wine.
#define XK_MISCELLANY
#include <X11/keysym.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <thread>

#include "child_process.h"
#include "driver_checks.h"
#include "program_views.h"

namespace window_test {

namespace {

const std::string ERROR_TITLE = "Error";

enum class Dismiss { withReturn, withCloseButton };

struct ErrorReport {
    std::string failingPlace;  // the offset, eight hexadecimal digits
    int callingLevels = 0;
};

// Waits for the error box, dismisses it as a user would, checks how the
// program ended and returns the report on stderr.
ErrorReport expectErrorBox(XSession& x, ChildProcess& child, int code, Dismiss dismiss) {
    const auto box = x.waitForWindow(ERROR_TITLE, Seconds(20));
    if (!box) {
        const auto status = child.waitForExit(Seconds(0));
        throw Failure("no message box titled \"Error\" appeared for error " + std::to_string(code) +
                      (status ? "; the program ended with " + std::to_string(status->code) : "; the program runs on") +
                      "; its standard error: " + child.errorOutput());
    }
    check(!x.hasWindow(PROGRAM_TITLE), "the program's window is still open while the error box shows");
    // The box's own pixels (a capture of the root can show it black): a
    // face and a text in it, so more than one colour.
    Image shown;
    if (!x.waitForImage(
            *box,
            [](const Image& image) {
                return std::any_of(image.pixels.begin(), image.pixels.end(),
                                   [&](const platform::Rgb& p) { return !(p == image.pixels.front()); });
            },
            Seconds(5), shown)) {
        savePpm(shown, "error-box.ppm");
        throw Failure("the error box shows a single colour (capture in error-box.ppm)");
    }
    if (dismiss == Dismiss::withReturn) {
        x.focus(*box);
        x.tap(XK_Return);
    } else {
        x.requestClose(*box);
    }
    const auto status = child.waitForExit(Seconds(10));
    check(status.has_value(), "the program did not end when the error box was dismissed");
    const std::string report = child.errorOutput();
    check(status->exited && status->code == code, "the program ended with " + std::to_string(status->code) +
                                                      " instead of exit code " + std::to_string(code) +
                                                      "; its standard error: " + report);
    // Lines end in CR LF where the program runs on Windows.
    const std::regex expected("Runtime error " + std::to_string(code) +
                              " at \\$([0-9A-F]{8})\r?\n((  \\$[0-9A-F]{8}\r?\n)*)\r?\n");
    std::smatch match;
    check(std::regex_search(report, match, expected), "standard error holds no report: \"" + report + "\"");
    const std::string levels = match[2];
    return {match[1], static_cast<int>(std::count(levels.begin(), levels.end(), '$'))};
}

// The first line a shell command prints; empty when it prints none.
std::string firstLineOf(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    check(pipe != nullptr, "cannot run " + command);
    char line[512] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    pclose(pipe);
    return read ? line : "";
}

std::string resolve(const std::string& program, const std::string& offset) {
    return firstLineOf("addr2line -e '" + program + "' 0x" + offset);
}

void expectSourceLine(const std::string& place) {
    check(place.find(".cpp:") != std::string::npos && place.find("??") == std::string::npos,
          "addr2line does not resolve the failing place: " + place);
}

// A .exe's tools work with addresses of the image: the offset from the load
// address plus the image base its header names.
std::string resolveInExe(const std::string& exe, const std::string& offset) {
    const std::string base =
        firstLineOf("x86_64-w64-mingw32-objdump -p '" + exe + "' | awk '$1 == \"ImageBase\" { print $2 }'");
    check(!base.empty(), "objdump names no image base of " + exe);
    char address[32];
    std::snprintf(address, sizeof address, "%llx",
                  std::stoull(base, nullptr, 16) + std::stoull(offset, nullptr, 16));
    return firstLineOf("x86_64-w64-mingw32-addr2line -e '" + exe + "' 0x" + address);
}

// The program's window once it shows the menu, the language screen seen and
// confirmed; captures of a failure are named from `shots`.
Window startAtTheMenu(XSession& x, const std::string& shots) {
    const Window window = startProgram(x);
    expectPixels(x, window, LANGUAGE_SCREEN, "the language screen", shots + "-language");
    x.tap(XK_Return);
    expectPixels(x, window, menuWithItem(1, 9), "the menu", shots + "-menu");
    return window;
}

// Files of 10 records: the first chart reads past the end while the window
// is open; the window closes before the box appears, which the close
// request dismisses.
void expectErrorWithTheWindowOpen(XSession& x, const std::string& program) {
    const ScratchFolder folder;
    writeShellFamily(folder.path(), 10);
    ChildProcess child({program}, folder.path());
    const Window window = startAtTheMenu(x, "short");
    for (int item = 2; item <= 5; ++item) {
        x.tap(XK_Down);
        expectPixels(x, window, {itemEdge(item, YELLOW), itemEdge(item - 1, BLUE)}, "the menu moving down",
                     "short-menu-down");
    }
    x.tap(XK_Return);
    expectErrorBox(x, child, 100, Dismiss::withCloseButton);
}

// An ASAN_OPTIONS setting for the program: the run's own options and `more`,
// which take precedence.
std::string sanitizerOptionsWith(const std::string& more) {
    const char* options = std::getenv("ASAN_OPTIONS");
    return "ASAN_OPTIONS=" + std::string(options != nullptr ? options : "") + ":" + more;
}

// The frame of item k of the listing's bar: its ends on the bar's line
// y = 454, from x = 74 + 48 (k - 1); Yellow while framed, Red otherwise.
std::vector<PixelCheck> listingBarFramed(int item, int other) {
    const auto ends = [](int k, platform::Rgb colour) {
        return std::vector<PixelCheck>{{74 + 48 * (k - 1), 454, colour}, {73 + 48 * k, 454, colour}};
    };
    std::vector<PixelCheck> checks = ends(item, YELLOW);
    for (const PixelCheck& p : ends(other, RED)) checks.push_back(p);
    return checks;
}

// The listing open, the program left with no file descriptor to open (the
// limit at the three it starts with, as `prlimit --nofile=3:3` sets it):
// choosing 1feb, which opens torvelin.vs4, ends in run-time error 4, whose
// report still names the failing place and its calling levels, in the box.
void expectReportWithNoDescriptorLeft(XSession& x, const std::string& program) {
    const ScratchFolder folder;
    writeShellFamily(folder.path(), 58);
    // LeakSanitizer, where the program is built with it, needs a descriptor
    // of its own at the end and would fail the run.
    ChildProcess child({"/usr/bin/env", sanitizerOptionsWith("detect_leaks=0"), program}, folder.path());
    const Window window = startAtTheMenu(x, "nofile");
    x.tap(XK_Return);
    expectPixels(x, window, listingBarFramed(3, 4), "the listing on 1jan", "nofile-listing");
    const rlimit none{3, 3};
    check(prlimit(child.pid(), RLIMIT_NOFILE, &none, nullptr) == 0, "cannot limit the program's file descriptors");
    x.tap(XK_Right);
    expectPixels(x, window, listingBarFramed(4, 3), "the listing's frame on 1feb", "nofile-1feb");
    x.tap(XK_Return);
    const ErrorReport report = expectErrorBox(x, child, 4, Dismiss::withReturn);
    expectSourceLine(resolve(program, report.failingPlace));
    check(report.callingLevels >= 2, "the report of error 4 names " + std::to_string(report.callingLevels) +
                                         " calling levels, not those up to main");
}

// Where the window cannot work as it must, the program says so and ends with
// exit code 1 rather than wait before an empty window or risk ending at the
// close: a picture that cannot be shown (the window's surface is never sent
// to it), and an X error handler that cannot be set (libX11 cannot be opened
// by name). Each is brought about by a library preloaded into the program.
void expectEndWhenTheWindowCannotWork(const std::string& program) {
    const struct {
        const char* library;
        const char* message;
    } cases[] = {
        {REFUSED_UPDATE_LIBRARY,
         "cannot show the picture: sending the surface to the window failed (refused by the test)"},
        {HIDDEN_X11_LIBRARY, "cannot open the window: cannot set the X error handler that keeps closing the window "
                             "from ending the program (libX11.so.6 cannot be loaded)"},
    };
    // AddressSanitizer would refuse a library loaded before its own.
    const std::string asanOptions = sanitizerOptionsWith("verify_asan_link_order=0");
    for (const auto& c : cases) {
        const ScratchFolder folder;
        writeShellFamily(folder.path(), 58);
        ChildProcess child({"/usr/bin/env", std::string("LD_PRELOAD=") + c.library, asanOptions, program},
                           folder.path());
        const auto status = child.waitForExit(Seconds(20));
        const std::string what = std::string("with ") + c.library + " the program";
        check(status.has_value(), what + " did not end");
        check(status->exited && status->code == 1, what + " ended otherwise than with exit code 1");
        const std::string output = child.errorOutput();
        check(output.find(c.message) != std::string::npos,
              what + ": standard error lacks \"" + c.message + "\": " + output);
    }
}

// Killed while its error box shows, by any of the signals that end a
// program from outside (SIGKILL too, which it cannot handle), the program
// takes the box with it.
void expectBoxGoesWithTheProgram(XSession& x, const std::string& program) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        const std::string name = "signal " + std::to_string(signal);
        const ScratchFolder folder;  // no data files: error 2 before any window
        ChildProcess child({program}, folder.path());
        check(x.waitForWindow(ERROR_TITLE, Seconds(20)).has_value(), "no error box appeared before " + name);
        child.signal(signal);
        const auto status = child.waitForExit(Seconds(10));
        check(status && !status->exited && status->code == signal, name + " did not end the program");
        const auto deadline = std::chrono::steady_clock::now() + Seconds(10);
        while (x.hasWindow(ERROR_TITLE) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        check(!x.hasWindow(ERROR_TITLE), "the error box stays on the screen after " + name + " ended the program");
    }
}

}  // namespace

void shellScenario(const std::string& program) {
    const ScratchFolder folder;
    writeShellFamily(folder.path(), 58);
    XSession x;
    ChildProcess child({program}, folder.path());
    const Window window = startProgram(x);

    expectPixels(x, window, LANGUAGE_SCREEN, "the language screen", "language");
    x.tap(XK_Right);
    expectPixels(x, window, {slotTop(1, RED), slotTop(2, YELLOW), {75, 85, BLUE}}, "the bar on English", "english");
    x.tap(XK_Left);
    expectPixels(x, window, {slotTop(1, YELLOW), slotTop(2, RED)}, "the bar back on Nederlands", "dutch");
    leaveThroughStop(x, child, window);
}

void errorScenario(const std::string& program) {
    XSession x;
    {
        // No data files at all: the start-up file is missing before any
        // window exists. The failing place resolves to a source line.
        const ScratchFolder folder;
        ChildProcess child({program}, folder.path());
        expectSourceLine(resolve(program, expectErrorBox(x, child, 2, Dismiss::withReturn).failingPlace));
    }
    expectErrorWithTheWindowOpen(x, program);
    expectReportWithNoDescriptorLeft(x, program);
    expectBoxGoesWithTheProgram(x, program);
    expectEndWhenTheWindowCannotWork(program);
    {
        // No display to reach: the program says so and ends, with 1 when the
        // window cannot open, with 2 when the start-up file is missing first.
        struct NoDisplayCase {
            int records, code;
            const char* message;
        };
        for (const auto& c : {NoDisplayCase{58, 1, "cannot open the window"}, NoDisplayCase{0, 2, "Runtime error 2 at $"}}) {
            const ScratchFolder folder;
            if (c.records > 0) writeShellFamily(folder.path(), c.records);
            ChildProcess child({program}, folder.path(), {"DISPLAY", "WAYLAND_DISPLAY"});
            const auto status = child.waitForExit(Seconds(20));
            check(status.has_value(), "without a display the program did not end");
            check(status->exited && status->code == c.code,
                  "without a display the program did not end with exit code " + std::to_string(c.code));
            const std::string output = child.errorOutput();
            check(output.find(c.message) != std::string::npos,
                  "without a display standard error lacks \"" + std::string(c.message) + "\": " + output);
            if (c.code == 2) {
                // Beside the report, one line names the file, the folder and the way out.
                const std::string hint = "torvelin: TORVELIN.VS3 (in any letter case) is not in " +
                                         std::filesystem::canonical(folder.path()).string() +
                                         ": run torvelin in a folder that holds a family; the demo family is in ";
                check(output.find(hint) != std::string::npos,
                      "without a family standard error lacks \"" + hint + "\": " + output);
            }
        }
    }
}

// The Windows program under wine (`program` starts `exe` there): the same
// two run-time errors; the failing place resolves in the .exe. Wine cannot
// be kept from a display, so there is no run without one.
void wineErrorScenario(const std::string& program, const std::string& exe) {
    XSession x;
    {
        const ScratchFolder folder;
        ChildProcess child({program}, folder.path());
        expectSourceLine(resolveInExe(exe, expectErrorBox(x, child, 2, Dismiss::withReturn).failingPlace));
    }
    expectErrorWithTheWindowOpen(x, program);
}

}  // namespace window_test
