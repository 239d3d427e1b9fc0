#include "glyphs.h"

#include <algorithm>

namespace platform {

GlyphMask glyph(int size, std::uint8_t byte) {
    const GlyphEntry& entry = GLYPH_ENTRIES[std::clamp(size, 1, MAX_TEXT_SIZE) - 1][byte];
    return {entry.left, entry.top, entry.width, entry.height, GLYPH_BITS + entry.offset};
}

}  // namespace platform
