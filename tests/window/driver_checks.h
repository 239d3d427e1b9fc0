// What the window scenarios share: failing with a message, expected images
// from canvases, pixel checks, and the scenarios themselves. A scenario
// returns normally when it passed and throws Failure otherwise.
#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "canvas.h"
#include "child_process.h"
#include "scratch_folder.h"
#include "x_session.h"

namespace window_test {

struct Failure : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// The scenario cannot run here (not a failure).
struct Skipped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

void check(bool condition, const std::string& what);

// A canvas of palette indices as the window should show it.
Image imageOf(const platform::Canvas::Pixels& pixels);
// The first pixel where two images differ, as text; empty when they agree.
std::string firstDifference(const Image& expected, const Image& actual);

struct PixelCheck {
    int x, y;
    platform::Rgb colour;
};
// The first pixel of `checks` that the image does not show, as text; empty
// when it shows them all.
std::string describeMismatch(const Image& image, const std::vector<PixelCheck>& checks);

// Waits until `mismatch` of the window's picture, as `capture` takes it, is
// empty; fails with its last answer and a capture saved as `shotName`.ppm
// otherwise.
using Capture = std::function<Image()>;
void expectView(const Capture& capture, const std::function<std::string(const Image&)>& mismatch,
                const std::string& when, const std::string& shotName);
void expectView(XSession& x, Window window, const std::function<std::string(const Image&)>& mismatch,
                const std::string& when, const std::string& shotName);
// Waits until the window shows `checks`; fails with the first wrong pixel and
// a capture saved as `shotName`.ppm otherwise.
void expectPixels(const Capture& capture, const std::vector<PixelCheck>& checks, const std::string& when,
                  const std::string& shotName);
void expectPixels(XSession& x, Window window, const std::vector<PixelCheck>& checks, const std::string& when,
                  const std::string& shotName);

// A scratch folder for one run (declare it before the program that runs in
// it).
using testing_support::ScratchFolder;

// The echo program's next line is `expected`; fails naming `after` otherwise.
void expectLine(ChildProcess& echo, const std::string& expected, const std::string& after);

// The key echo program's window title; it ends in a-umlaut (Windows-1252
// 0xE4), which the window carries as UTF-8.
inline const std::string ECHO_TITLE = "Torvelin window test \xC3\xA4";
// The canvas the key echo program wrote (640 x 480 palette indices).
platform::Canvas::Pixels loadCanvas(const std::filesystem::path& file);

// Scenarios on the key echo program, on the real program and on the program
// installed with its desktop entry, on X11, (wayland*) on Wayland under sway
// and (cage*) under cage.
void keysScenario(const std::string& echoProgram);
void umlautScenario(const std::string& echoProgram);
void signalScenario(const std::string& echoProgram);
void fullscreenScenario(const std::string& echoProgram);
void fullscreenProgramScenario(const std::string& program);
void kioskScenario(const std::string& program);
void shellScenario(const std::string& program);
void errorScenario(const std::string& program);
void screensScenario(const std::string& program);
void desktopScenario(const std::string& desktopEntry);
void waylandKeysScenario(const std::string& echoProgram);
void waylandShellScenario(const std::string& program);
void waylandNoSurfaceScenario(const std::string& program);
void waylandLostDisplayScenario(const std::string& program);
void cageXwaylandScenario(const std::string& program);
void cageWaylandScenario(const std::string& program);
void cageKioskScenario(const std::string& program);
void wineErrorScenario(const std::string& program, const std::string& exe);

}  // namespace window_test
