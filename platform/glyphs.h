// Font 0 as data: the 1-bit masks of all 256 Windows-1252 bytes at every text
// size, rendered once from a fixed-pitch face by the glyph generator
// (tools/make_glyph_data.cpp) and compiled in from glyph_data.cpp.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "canvas.h"

namespace platform {

inline constexpr int MAX_TEXT_SIZE = 10;

// Where the mask of one byte at one size lies in GLYPH_BITS, and how it is
// placed in its cell (4n wide, 8n high at size n).
struct GlyphEntry {
    std::int8_t left, top;
    std::uint8_t width, height;
    std::uint32_t offset;
};

// Entries by size (index size - 1) and byte; the masks' rows one after another.
extern const std::array<std::array<GlyphEntry, 256>, MAX_TEXT_SIZE> GLYPH_ENTRIES;
extern const std::uint8_t GLYPH_BITS[];

// The entries of text size 1..MAX_TEXT_SIZE (other sizes are clamped).
inline const std::array<GlyphEntry, 256>& glyphsOfSize(int size) {
    return GLYPH_ENTRIES[static_cast<std::size_t>(std::clamp(size, 1, MAX_TEXT_SIZE) - 1)];
}

// The mask an entry describes.
inline GlyphMask maskOf(const GlyphEntry& entry) {
    return {entry.left, entry.top, entry.width, entry.height, GLYPH_BITS + entry.offset};
}

// The glyph of a byte at text size 1..MAX_TEXT_SIZE (other sizes are clamped).
GlyphMask glyph(int size, std::uint8_t byte);

}  // namespace platform
