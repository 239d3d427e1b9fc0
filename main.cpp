// The program on a real window: SDL2, or Win32 in the Windows build.
#ifdef _WIN32
#include "win32_backend.h"
using WindowBackend = platform::Win32Backend;
#else
#include "sdl_backend.h"
using WindowBackend = platform::SdlBackend;
#endif
#include "torvelin.h"

int main() {
    WindowBackend window;
    platform::installBackend(&window);
    return TORVELIN::run();
}
