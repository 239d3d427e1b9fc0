// Font 0: monochrome glyphs of the first fixed-pitch face that fontconfig
// gives for "Courier New", rendered with FreeType once per text size and
// stored, so that drawing text makes no FreeType call.
#pragma once

#include <cstdint>
#include <string>

#include "canvas.h"

namespace platform {

inline constexpr int MAX_TEXT_SIZE = 10;

// Loads the face; false with a readable reason when no fixed-pitch face is
// found. Calling it again after success does nothing.
bool loadFont(std::string& error);
// Whether loadFont has succeeded.
bool fontLoaded();

// The glyph of a Windows-1252 byte at text size 1..MAX_TEXT_SIZE, rendered on
// first use of that size. loadFont must have succeeded.
const GlyphMask& glyph(int size, std::uint8_t byte);

}  // namespace platform
