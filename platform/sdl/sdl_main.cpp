// The program on a real SDL2 window.
#include "options.h"
#include "sdl_backend.h"
#include "window.h"

namespace platform {

int runOnWindow(int (*program)(), int argc, char** argv) {
    const Start start = readCommandLine(argc, argv);
    if (!start.run) return start.exitCode;
    SdlBackend window(start.options.fullscreen);
    installBackend(&window);
    return program();
}

}  // namespace platform
