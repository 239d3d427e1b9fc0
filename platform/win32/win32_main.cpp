// The program on a real Win32 window.
#include "win32_backend.h"
#include "window.h"

namespace platform {

int runOnWindow(int (*program)()) {
    Win32Backend window;
    installBackend(&window);
    return program();
}

}  // namespace platform
