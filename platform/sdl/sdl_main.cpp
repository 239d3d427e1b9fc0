// The program on a real SDL2 window.
#include "sdl_backend.h"
#include "window.h"

namespace platform {

int runOnWindow(int (*program)()) {
    SdlBackend window;
    installBackend(&window);
    return program();
}

}  // namespace platform
