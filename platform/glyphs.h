// Font 0 as data: the 1-bit masks of all 256 Windows-1252 bytes at the text
// sizes the program draws, rendered once from a fixed-pitch face by the glyph
// generator (tools/glyphs/make_glyph_data.cpp) and compiled in from
// glyph_data.cpp. Sizes 1..MAX_TEXT_SIZE all keep their cells (4n x 8n); a
// size without masks of its own draws the masks of the largest size with
// masks below it (3 those of 2, 5..10 those of 4), placed in its own cell.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "canvas.h"

namespace platform {

inline constexpr int MAX_TEXT_SIZE = 10;
// The sizes with masks, ascending, 1 first: the sizes the program draws.
inline constexpr std::array<int, 3> GLYPH_SIZES = {1, 2, 4};

// Where the mask of one byte at one size lies in GLYPH_BITS, and how it is
// placed in its cell (4n wide, 8n high at size n).
struct GlyphEntry {
    std::int8_t left, top;
    std::uint8_t width, height;
    std::uint32_t offset;
};

// Entries by size (in the order of GLYPH_SIZES) and byte; the masks' rows one
// after another.
extern const std::array<std::array<GlyphEntry, 256>, GLYPH_SIZES.size()> GLYPH_ENTRIES;
extern const std::uint8_t GLYPH_BITS[];

// The entries text size `size` draws with: those of the largest size in
// GLYPH_SIZES not above it (sizes below 1 draw those of size 1).
inline const std::array<GlyphEntry, 256>& glyphsOfSize(int size) {
    std::size_t index = 0;
    while (index + 1 < GLYPH_SIZES.size() && GLYPH_SIZES[index + 1] <= size) ++index;
    return GLYPH_ENTRIES[index];
}

// The mask an entry describes.
inline GlyphMask maskOf(const GlyphEntry& entry) {
    return {entry.left, entry.top, entry.width, entry.height, GLYPH_BITS + entry.offset};
}

// The glyph of a byte at text size `size`, as glyphsOfSize chooses it.
GlyphMask glyph(int size, std::uint8_t byte);

}  // namespace platform
