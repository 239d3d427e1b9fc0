#include "glyphs.h"

namespace platform {

GlyphMask glyph(int size, std::uint8_t byte) { return maskOf(glyphsOfSize(size)[byte]); }

}  // namespace platform
