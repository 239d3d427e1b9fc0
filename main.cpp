// The program on a real window.
#include "torvelin.h"
#include "window_backend.h"

int main() {
    platform::WindowBackend window;
    platform::installBackend(&window);
    return TORVELIN::run();
}
