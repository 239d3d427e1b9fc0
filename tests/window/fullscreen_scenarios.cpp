// Full screen on X11, on a virtual screen of 1920 x 1080, 1366 x 768 or
// 1280 x 1024 (the scenarios read the size): the window covers the screen;
// the picture lies where the sizes below put it, black around it, and
// sampled at the centre of each picture pixel it is the program's canvas;
// keys arrive as in the window. Once with the key echo program, once with
// the real program from its language screen to Stop (with
// TORVELIN_SCREENSHOT set, its language screen is saved there as PPM).
// And the kiosk: back at the language screen after the idle time and after
// Stop, ended with exit code 0 by SIGTERM.
#define XK_MISCELLANY
#define XK_LATIN1
#include <X11/keysym.h>

#include <csignal>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "child_process.h"
#include "driver_checks.h"
#include "headless_run.h"
#include "program_views.h"

namespace window_test {

namespace {

struct Placement {
    int screenWidth, screenHeight;
    int x, y, width, height;  // the picture on the screen
};

// Worked out by hand: 1920 x 1080 keeps the whole factor 2 (960 rows are 89 %
// of 1080), 1366 x 768 fills its height at 1.6, 1280 x 1024 its width at 2.
constexpr Placement PLACEMENTS[] = {
    {1920, 1080, 320, 60, 1280, 960},
    {1366, 768, 171, 0, 1024, 768},
    {1280, 1024, 0, 32, 1280, 960},
};

// The screen pixel under the centre of picture pixel i of an axis.
int underCentre(int start, int length, int pictureLength, int i) {
    return start + static_cast<int>(std::floor((i + 0.5) * length / pictureLength));
}

std::string placementMismatch(const Image& screen, const Image& canvas, const Placement& p) {
    if (screen.width != p.screenWidth || screen.height != p.screenHeight)
        return "the window is " + std::to_string(screen.width) + "x" + std::to_string(screen.height);
    for (int y = 0; y < screen.height; ++y)
        for (int x = 0; x < screen.width; ++x) {
            const bool inside = x >= p.x && x < p.x + p.width && y >= p.y && y < p.y + p.height;
            if (!inside && !(screen.at(x, y) == platform::Rgb{0, 0, 0}))
                return "border pixel (" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                       describe(screen.at(x, y));
        }
    for (int py = 0; py < platform::HEIGHT; ++py)
        for (int px = 0; px < platform::WIDTH; ++px) {
            const int x = underCentre(p.x, p.width, platform::WIDTH, px);
            const int y = underCentre(p.y, p.height, platform::HEIGHT, py);
            if (!(screen.at(x, y) == canvas.at(px, py)))
                return "picture pixel (" + std::to_string(px) + "," + std::to_string(py) + ") at (" +
                       std::to_string(x) + "," + std::to_string(y) + ") is " + describe(screen.at(x, y)) +
                       " instead of " + describe(canvas.at(px, py));
        }
    return {};
}

// The placement worked out for the X server's screen.
const Placement& placementHere(XSession& x) {
    const int screenWidth = DisplayWidth(x.display(), DefaultScreen(x.display()));
    const int screenHeight = DisplayHeight(x.display(), DefaultScreen(x.display()));
    for (const Placement& p : PLACEMENTS)
        if (p.screenWidth == screenWidth && p.screenHeight == screenHeight) return p;
    throw Skipped("no placement worked out for a screen of " + std::to_string(screenWidth) + "x" +
                  std::to_string(screenHeight));
}

// Waits until the full-screen window shows `canvas` as placed; the last
// capture goes to `shot` (a PPM file) when given.
void expectPlaced(XSession& x, Window window, const platform::Canvas::Pixels& canvas, const std::string& when,
                  const char* shot = nullptr) {
    const Placement& placement = placementHere(x);
    const Image expected = imageOf(canvas);
    Image last;
    const bool placed = x.waitForImage(
        window, [&](const Image& image) { return placementMismatch(image, expected, placement).empty(); },
        Seconds(10), last);
    if (shot != nullptr) savePpm(last, shot);
    if (!placed) {
        savePpm(last, "fullscreen.ppm");
        throw Failure(when + ": " + placementMismatch(last, expected, placement) + " (capture in fullscreen.ppm)");
    }
    const auto g = x.geometry(window);
    check(g && g->x == 0 && g->y == 0, "the full-screen window does not start at the screen's corner");
}

}  // namespace

void fullscreenScenario(const std::string& echoProgram) {
    XSession x;
    placementHere(x);
    ScratchFolder folder;
    const auto canvasFile = folder.path() / "canvas.raw";
    ChildProcess echo({echoProgram, canvasFile.string(), "--fullscreen"}, folder.path());
    const auto ready = echo.readLine(Seconds(20));
    check(ready && *ready == "ready", "the echo program did not start");
    const auto found = x.waitForWindow(ECHO_TITLE, Seconds(10));
    check(found.has_value(), "no window titled \"" + ECHO_TITLE + "\" appeared");
    const Window window = *found;
    x.focus(window);
    expectPlaced(x, window, loadCanvas(canvasFile), "the echo program's picture");

    for (const auto& [keysym, line] : std::vector<std::pair<unsigned long, std::string>>{
             {XK_Up, "0 72"}, {XK_Return, "13"}, {XK_a, "97"}, {XK_F4, "0 62"}, {XK_Escape, "27"}}) {
        x.tap(keysym);
        expectLine(echo, line, "a key in full screen");
    }
    x.tap(XK_q);
    expectLine(echo, "113", "q");
    expectLine(echo, "closed", "closing");
    echo.writeLine("");
    const auto status = echo.waitForExit(Seconds(10));
    check(status && status->exited && status->code == 0, "the echo program did not end with exit code 0");
}

namespace {

// The shell's family written into `folder`, and the window's references: a
// visit to Stop, headless, with its canvas at the language screen, the menu
// and the menu on Stop.
headless::RunResult visitToStop(const std::filesystem::path& folder) {
    writeShellFamily(folder, 58);
    const std::string enter = "\r", up{"\0H", 2};
    const headless::RunResult visit = headless::runProgram(folder, {{enter}, {up}, {enter}});
    check(visit.exitCode == 0 && visit.frames.size() == 3, "headless, the visit does not end at Stop");
    return visit;
}

Window programWindow(XSession& x) {
    const auto found = x.waitForWindow(PROGRAM_TITLE, Seconds(20));
    check(found.has_value(), "no window titled \"" + PROGRAM_TITLE + "\" appeared");
    x.focus(*found);
    return *found;
}

}  // namespace

void fullscreenProgramScenario(const std::string& program) {
    XSession x;
    placementHere(x);
    const ScratchFolder folder;
    const headless::RunResult visit = visitToStop(folder.path());
    ChildProcess child({program, "--fullscreen"}, folder.path());
    const Window window = programWindow(x);
    expectPlaced(x, window, visit.frames[0], "the language screen", std::getenv("TORVELIN_SCREENSHOT"));
    x.tap(XK_Return);
    expectPlaced(x, window, visit.frames[1], "the menu");
    x.tap(XK_Up);
    expectPlaced(x, window, visit.frames[2], "the menu on Stop");
    x.tap(XK_Return);
    expectCleanEnd(x, child, window, "Stop in full screen");
}

void kioskScenario(const std::string& program) {
    XSession x;
    placementHere(x);
    const ScratchFolder folder;
    const headless::RunResult visit = visitToStop(folder.path());
    ChildProcess child({program, "--kiosk", "--idle=2"}, folder.path());
    const Window window = programWindow(x);
    expectPlaced(x, window, visit.frames[0], "the language screen");
    x.tap(XK_Return);
    expectPlaced(x, window, visit.frames[1], "the menu");
    // Nobody types: the idle time passes and the language screen returns.
    expectPlaced(x, window, visit.frames[0], "the language screen after the idle time");
    x.tap(XK_Return);
    expectPlaced(x, window, visit.frames[1], "the menu of the next visit");
    x.tap(XK_Up);
    expectPlaced(x, window, visit.frames[2], "the menu on Stop");
    x.tap(XK_Return);
    expectPlaced(x, window, visit.frames[0], "the language screen after Stop");
    check(!child.waitForExit(Seconds(0.2)).has_value(), "Stop ended the kiosk");
    child.signal(SIGTERM);
    const auto status = child.waitForExit(Seconds(10));
    check(status && status->exited && status->code == 0, "SIGTERM did not end the kiosk with exit code 0");
    check(!x.exists(window), "the window outlived the kiosk");
}

}  // namespace window_test
