// The real window of this build: Win32 in the Windows build, SDL2 elsewhere.
#pragma once

#ifdef _WIN32
#include "win32_backend.h"
namespace platform {
using WindowBackend = Win32Backend;
}
#else
#include "sdl_backend.h"
namespace platform {
using WindowBackend = SdlBackend;
}
#endif
