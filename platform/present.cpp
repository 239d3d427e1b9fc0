#include "present.h"

#include <algorithm>
#include <cstring>

namespace platform {

int wholeScale(int width, int height) { return std::max(1, std::min(width / WIDTH, height / HEIGHT)); }

void present(const Canvas::Pixels& picture, const PaletteColours& colours, int factor, const PixelBuffer& target) {
    const int rows = std::min(HEIGHT, target.height / factor);
    const int columns = std::min(WIDTH, target.width / factor);
    auto* base = static_cast<std::uint8_t*>(target.pixels);
    const auto rowBytes = static_cast<std::size_t>(columns * factor) * sizeof(std::uint32_t);
    for (int y = 0; y < rows; ++y) {
        auto* first = base + static_cast<std::size_t>(y * factor) * target.pitch;
        auto* row = reinterpret_cast<std::uint32_t*>(first);
        const std::uint8_t* source = &picture[static_cast<std::size_t>(y) * WIDTH];
        if (factor == 1) {
            for (int x = 0; x < columns; ++x) row[x] = colours[source[x]];
        } else {
            for (int x = 0; x < columns; ++x) std::fill_n(row + x * factor, factor, colours[source[x]]);
        }
        for (int copy = 1; copy < factor; ++copy)
            std::memcpy(base + static_cast<std::size_t>(y * factor + copy) * target.pitch, first, rowBytes);
    }
}

}  // namespace platform
