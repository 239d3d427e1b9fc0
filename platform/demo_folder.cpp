#include "demo_folder.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>

#include <climits>
#include <cstdlib>
#endif

namespace platform {

std::string demoFamilyFolder() {
#ifdef _WIN32
    char path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH) return "the folder of torvelin.exe";
    const std::string program(path, length);
    return program.substr(0, program.find_last_of("\\/"));
#else
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length > 0 && static_cast<std::size_t>(length) < sizeof path) {
        std::string program(path, static_cast<std::size_t>(length));
        const std::string candidate = program.substr(0, program.rfind('/') + 1) + TORVELIN_DEMO_FROM_PROGRAM;
        if (char* resolved = ::realpath(candidate.c_str(), nullptr)) {
            std::string folder(resolved);
            std::free(resolved);
            return folder;
        }
    }
    return TORVELIN_CONFIGURED_DEMO_DIR;
#endif
}

}  // namespace platform
