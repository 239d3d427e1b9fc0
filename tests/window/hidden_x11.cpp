// Preloaded into the program under test (LD_PRELOAD): libX11 cannot be
// opened by name, although SDL, linked to it, uses it all the same; so the
// program cannot set its X error handler.
#include <dlfcn.h>

#include <cstring>

extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    if (file != nullptr && std::strcmp(file, "libX11.so.6") == 0) return nullptr;
    return next(file, mode);
}
