// The program on a real SDL2 window. In kiosk mode SIGTERM and SIGINT, the
// operator's way to end it, end it with exit code 0.
#include <signal.h>
#include <unistd.h>

#include "kiosk_mode.h"
#include "options.h"
#include "sdl_backend.h"
#include "window.h"

namespace platform {

namespace {
void endAsStopped(int) { _exit(0); }
}  // namespace

int runOnWindow(int (*program)(), int argc, char** argv) {
    if (SdlBackend::startedAsErrorBox()) SdlBackend::serveErrorBox();
    const Start start = readCommandLine(argc, argv);
    if (!start.run) return start.exitCode;
    if (start.options.kiosk) {
        setKioskMode(start.options.idleSeconds);
        struct sigaction end {};
        end.sa_handler = endAsStopped;
        sigaction(SIGTERM, &end, nullptr);
        sigaction(SIGINT, &end, nullptr);
    }
    SdlBackend window(start.options.fullscreen);
    installBackend(&window);
    return program();
}

}  // namespace platform
