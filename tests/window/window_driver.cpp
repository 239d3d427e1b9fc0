// Runs one window scenario against a program, on the X server of DISPLAY or
// (wayland-*) on the sway of WAYLAND_DISPLAY and SWAYSOCK, or (cage-*) beside
// the cage of CAGE_PID:
//   window_driver keys|umlauts|signals|fullscreen|wayland-keys <key echo program>
//   window_driver fullscreen-program|kiosk|shell|errors|screens|wayland-shell|wayland-no-surface|wayland-lost-display
//                 <torvelin>
//   window_driver cage-xwayland|cage-wayland|cage-kiosk <torvelin>
//   window_driver desktop <installed desktop entry>
//   window_driver wine-errors <torvelin.exe under wine> <torvelin.exe>
// Exit code 0 when it passed, 1 when it failed, 77 when it cannot run here.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "driver_checks.h"

int main(int argc, char** argv) {
    using namespace window_test;
    if (argc < 3 || argc != (std::strcmp(argv[1], "wine-errors") == 0 ? 4 : 3)) {
        std::fprintf(stderr, "usage: %s <scenario> <program>\n       %s wine-errors <program> <exe>\n", argv[0],
                     argv[0]);
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);  // a program that died is reported, not fatal
    // The programs run in folders of their own.
    const std::string scenario = argv[1], program = std::filesystem::absolute(argv[2]).string();
    try {
        if (scenario == "keys") keysScenario(program);
        else if (scenario == "umlauts") umlautScenario(program);
        else if (scenario == "signals") signalScenario(program);
        else if (scenario == "fullscreen") fullscreenScenario(program);
        else if (scenario == "fullscreen-program") fullscreenProgramScenario(program);
        else if (scenario == "kiosk") kioskScenario(program);
        else if (scenario == "shell") shellScenario(program);
        else if (scenario == "errors") errorScenario(program);
        else if (scenario == "screens") screensScenario(program);
        else if (scenario == "wayland-keys") waylandKeysScenario(program);
        else if (scenario == "wayland-shell") waylandShellScenario(program);
        else if (scenario == "wayland-no-surface") waylandNoSurfaceScenario(program);
        else if (scenario == "wayland-lost-display") waylandLostDisplayScenario(program);
        else if (scenario == "cage-xwayland") cageXwaylandScenario(program);
        else if (scenario == "cage-wayland") cageWaylandScenario(program);
        else if (scenario == "cage-kiosk") cageKioskScenario(program);
        else if (scenario == "desktop") desktopScenario(program);
        else if (scenario == "wine-errors") wineErrorScenario(program, std::filesystem::absolute(argv[3]).string());
        else throw Failure("unknown scenario " + scenario);
    } catch (const Skipped& skipped) {
        std::printf("SKIP: %s\n", skipped.what());
        return 77;
    } catch (const std::exception& failure) {
        std::printf("FAIL (%s): %s\n", scenario.c_str(), failure.what());
        return 1;
    }
    std::printf("PASS: %s\n", scenario.c_str());
    return 0;
}
