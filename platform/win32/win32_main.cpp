// The program on a real Win32 window.
#include "kiosk_mode.h"
#include "options.h"
#include "win32_backend.h"
#include "window.h"

namespace platform {

int runOnWindow(int (*program)(), int argc, char** argv) {
    const Start start = readCommandLine(argc, argv);
    if (!start.run) return start.exitCode;
    if (start.options.kiosk) setKioskMode(start.options.idleSeconds);
    Win32Backend window(start.options.fullscreen);
    installBackend(&window);
    return program();
}

}  // namespace platform
