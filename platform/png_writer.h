// Writes a canvas picture as an RGB PNG in the window's palette colours.
#pragma once

#include <filesystem>

#include "canvas.h"

namespace platform {

// False when the file cannot be written.
bool writePng(const Canvas::Pixels& pixels, const std::filesystem::path& file);

}  // namespace platform
