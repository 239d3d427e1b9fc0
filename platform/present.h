// Showing the picture on a window's 32-bit pixels: each canvas pixel becomes
// its palette entry's colour, scaled up by a whole factor where the window's
// pixels are a whole multiple larger (high-DPI screens).
#pragma once

#include <array>
#include <cstdint>

#include "canvas.h"

namespace platform {

// A window's pixels: `height` rows of `width` 32-bit pixels, each row
// starting `pitch` bytes after the one before.
struct PixelBuffer {
    void* pixels;
    int width, height;
    int pitch;
};

// The 16 palette entries as the buffer's pixel values.
using PaletteColours = std::array<std::uint32_t, 16>;

// The largest whole factor by which the picture fits a buffer of width x
// height pixels; 1 when it does not fit at all.
int wholeScale(int width, int height);

// Writes `picture` at `factor` into the buffer from its top-left corner, cut
// to the buffer where it does not fit; pixels outside the picture are left.
void present(const Canvas::Pixels& picture, const PaletteColours& colours, int factor, const PixelBuffer& target);

}  // namespace platform
