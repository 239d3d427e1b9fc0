// Preloaded into torvelin-build by its tests (LD_PRELOAD): a rename whose
// target is named as TORVELIN_TEST_FAILED_RENAME fails with EIO, every other
// rename goes to the C library's. So a test can fail one rename of a family
// after the builder has checked the folder and written every file.
#include <dlfcn.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

extern "C" int rename(const char* from, const char* to) {
    const char* failing = std::getenv("TORVELIN_TEST_FAILED_RENAME");
    const char* slash = std::strrchr(to, '/');
    if (failing != nullptr && std::strcmp(slash == nullptr ? to : slash + 1, failing) == 0) {
        errno = EIO;
        return -1;
    }
    using Rename = int (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    return next(from, to);
}
