// Writes rendered masks as the C++ source of the program's glyph data
// (platform/glyph_data.cpp): one entry per size and byte, and the masks'
// bits packed one after another.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "glyph_face.h"

namespace glyphgen {

// `sizes[n - 1]` holds the 256 masks of text size n. False with a reason when
// a mask does not fit the data's field widths.
bool writeGlyphData(std::ostream& out, const FaceDescription& face, const std::vector<std::vector<RenderedGlyph>>& sizes,
                    std::string& error);

}  // namespace glyphgen
