// Calling levels through CaptureStackBackTrace, as offsets from the load
// address of the .exe (the program is linked statically, so all of its code
// lies in that one module). The addresses change from run to run where the
// system loads programs at random places; the offsets do not. A tool that
// works with addresses of the image, such as addr2line, wants the offset plus
// the image base that the .exe's header names.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "call_stack.h"

namespace platform {

namespace {
constexpr int MAX_FRAMES = 32;

HMODULE moduleOf(const void* address) {
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            static_cast<LPCWSTR>(address), &module))
        return nullptr;
    return module;
}
}  // namespace

// Skipping this function and runError leaves the failing place first.
__attribute__((noinline)) int callerOffsets(std::uintptr_t* offsets, int capacity) {
    constexpr ULONG skipped = 2;
    void* frames[MAX_FRAMES];
    const int depth = CaptureStackBackTrace(skipped, MAX_FRAMES, frames, nullptr);
    const HMODULE self = moduleOf(reinterpret_cast<const void*>(&callerOffsets));
    if (self == nullptr) return 0;
    const auto base = reinterpret_cast<std::uintptr_t>(self);
    int count = 0;
    for (int i = 0; i < depth && count < capacity && moduleOf(frames[i]) == self; ++i)
        offsets[count++] = reinterpret_cast<std::uintptr_t>(frames[i]) - 1 - base;
    return count;
}

}  // namespace platform
