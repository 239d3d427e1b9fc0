// Writes rendered masks as the C++ source of the program's glyph data
// (platform/glyph_data.cpp): one entry per size and byte, and the masks'
// bits packed one after another.
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "glyph_face.h"

namespace glyphgen {

// `sizes[i]` holds the 256 masks of text size `sizeNumbers[i]`. False with a
// reason when a mask does not fit the data's field widths.
bool writeGlyphData(std::ostream& out, const FaceDescription& face, std::span<const int> sizeNumbers,
                    const std::vector<std::vector<RenderedGlyph>>& sizes, std::string& error);

}  // namespace glyphgen
