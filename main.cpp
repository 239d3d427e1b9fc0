// The program on a real window.
#include "sdl_backend.h"
#include "torvelin.h"

int main() {
    platform::SdlBackend window;
    platform::installBackend(&window);
    return TORVELIN::run();
}
