// The picture on a target of any size (a full screen, a window the
// compositor sized, the page): 4:3, centred, on black, kept sharp.
// Plain code with no window library, so that every backend and the page's
// WebAssembly can use it.
#pragma once

#include "present.h"

namespace platform {

// Where the 640 x 480 picture lands in a target of width x height pixels.
// It fills the target's height where the target is wider than 4:3, its
// width where it is taller, centred. Where a whole factor gives at least
// 85 % of that size it is kept (every picture pixel an exact square);
// `factor` is then that factor, otherwise 0.
struct PictureArea {
    int x, y, width, height;
    int factor;
};
PictureArea pictureArea(int targetWidth, int targetHeight);

// Shows `picture` in the target at pictureArea(), the rest in palette entry 0
// (black). At a whole factor each picture pixel is an exact block. Otherwise
// the picture is enlarged by a whole factor with nearest pixels, then taken
// down to the size in one bilinear step: the enlargement is large enough that
// a blend spans at most one target pixel at each edge, and that the target
// pixel at the centre of each picture pixel is that pixel's own colour. The
// pixel values' four bytes are blended each on its own, so any 8-8-8-8
// format works.
void presentSharp(const Canvas::Pixels& picture, const PaletteColours& colours, const PixelBuffer& target);

}  // namespace platform
