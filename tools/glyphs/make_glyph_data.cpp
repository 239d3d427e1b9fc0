// make-glyph-data OUTPUT [FAMILY]: renders font 0 from the face fontconfig
// matches for FAMILY ("Courier New" when left out) and writes the program's
// glyph data to OUTPUT (normally platform/glyph_data.cpp).
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "glyph_data_writer.h"
#include "glyph_face.h"
#include "glyphs.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::cerr << "usage: make-glyph-data OUTPUT [FAMILY]\n";
        return 2;
    }
    const std::string family = argc == 3 ? argv[2] : "Courier New";
    std::string error;
    const auto face = glyphgen::GlyphFace::open(family, error);
    if (face == nullptr) {
        std::cerr << "make-glyph-data: " << error << '\n';
        return 1;
    }
    std::vector<std::vector<glyphgen::RenderedGlyph>> sizes;
    for (const int n : platform::GLYPH_SIZES) sizes.push_back(face->render(n));
    // Written whole or not at all: a refusal leaves the data file as it was.
    std::ostringstream data;
    if (!glyphgen::writeGlyphData(data, face->description(), platform::GLYPH_SIZES, sizes, error)) {
        std::cerr << "make-glyph-data: " << error << '\n';
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    if (!(out << data.str()) || !out.flush()) {
        std::cerr << "make-glyph-data: cannot write " << argv[1] << '\n';
        return 1;
    }
    std::cout << "glyphs of " << face->description().family << ' ' << face->description().style << " written to "
              << argv[1] << '\n';
    return 0;
}
