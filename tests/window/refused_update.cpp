// Preloaded into the program under test (LD_PRELOAD): every
// SDL_UpdateWindowSurface fails, as it does when the surface cannot be sent
// to the window, so that no picture can be shown.
#include <SDL.h>

extern "C" int SDL_UpdateWindowSurface(SDL_Window*) { return SDL_SetError("refused by the test"); }
