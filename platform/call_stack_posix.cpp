// Calling levels through execinfo's backtrace, placed with dladdr (which
// reads the loaded modules' list in memory, no file).
#include <dlfcn.h>
#include <execinfo.h>

#include "call_stack.h"

namespace platform {

namespace {
constexpr int MAX_FRAMES = 32;
}  // namespace

// The first backtrace loads the unwinder.
void prepareCallerOffsets() {
    void* frame = nullptr;
    backtrace(&frame, 1);
}

// The first frame of the program is this function, the next runError (which
// calls it directly), the one after the failing place. Frames of other
// modules before it (a sanitizer's unwinder) are passed over.
__attribute__((noinline)) int callerOffsets(std::uintptr_t* offsets, int capacity) {
    constexpr int skipped = 2;
    void* frames[MAX_FRAMES];
    const int depth = backtrace(frames, MAX_FRAMES);
    Dl_info self{};
    if (dladdr(reinterpret_cast<void*>(&callerOffsets), &self) == 0) return 0;
    const auto base = reinterpret_cast<std::uintptr_t>(self.dli_fbase);
    auto inProgram = [&](void* frame) {
        Dl_info info{};
        return dladdr(frame, &info) != 0 && info.dli_fbase == self.dli_fbase;
    };

    int first = 0;
    while (first < depth && !inProgram(frames[first])) ++first;
    int count = 0;
    for (int i = first + skipped; i < depth && count < capacity && inProgram(frames[i]); ++i)
        offsets[count++] = reinterpret_cast<std::uintptr_t>(frames[i]) - 1 - base;
    return count;
}

}  // namespace platform
