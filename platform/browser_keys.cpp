// PROTOTYPE key translation (replaced by the shared translation).
#include <emscripten.h>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace {
struct Named { const char* name; std::uint8_t plain, shift, ctrl, alt; };
constexpr Named NAMED[] = {
    {"ArrowUp", 72, 0, 141, 152}, {"ArrowDown", 80, 0, 145, 160}, {"ArrowLeft", 75, 0, 115, 155},
    {"ArrowRight", 77, 0, 116, 157}, {"Home", 71, 0, 119, 151}, {"End", 79, 0, 117, 159},
    {"PageUp", 73, 0, 132, 153}, {"PageDown", 81, 0, 118, 161}, {"F1", 59, 84, 94, 104}, {"F4", 62, 87, 97, 107},
};
int pack(int n, int a, int b) { return (n << 16) | a | (b << 8); }
}

extern "C" EMSCRIPTEN_KEEPALIVE int torvelin_browser_key(const char* name, int mods) {
    std::string_view key(name);
    if (key == "Enter") return pack(1, 13, 0);
    if (key == "Escape") return pack(1, 27, 0);
    for (const Named& n : NAMED) if (key == n.name) {
        int code = n.plain;
        if ((mods & 4) && n.alt) code = n.alt; else if ((mods & 2) && n.ctrl) code = n.ctrl; else if ((mods & 1) && n.shift) code = n.shift;
        return pack(2, 0, code);
    }
    if (key.size() == 1) return pack(1, static_cast<unsigned char>(key[0]), 0);
    return 0;
}
