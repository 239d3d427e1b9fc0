#include "glyph_data_writer.h"

#include <cstdint>
#include <limits>
#include <sstream>

namespace glyphgen {

namespace {

// A text from the font as comment lines.
void writeComment(std::ostream& out, const std::string& label, const std::string& text) {
    if (text.empty()) return;
    std::istringstream lines(text);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        out << "//" << (first ? " " + label + ": " : "   ") << line << '\n';
        first = false;
    }
}

bool fits(const RenderedGlyph& glyph) {
    using Small = std::numeric_limits<std::int8_t>;
    using Byte = std::numeric_limits<std::uint8_t>;
    return glyph.left >= Small::min() && glyph.left <= Small::max() && glyph.top >= Small::min() &&
           glyph.top <= Small::max() && glyph.width <= Byte::max() && glyph.height <= Byte::max();
}

}  // namespace

bool writeGlyphData(std::ostream& out, const FaceDescription& face, std::span<const int> sizeNumbers,
                    const std::vector<std::vector<RenderedGlyph>>& sizes, std::string& error) {
    out << "// Font 0: the masks of " << face.family << ' ' << face.style << " (" << face.file << ")\n";
    writeComment(out, "version", face.version);
    writeComment(out, "copyright", face.copyright);
    writeComment(out, "licence", face.licence);
    out << "// Written by make-glyph-data; `make glyphs` writes it again from the installed font.\n"
           "#include \"glyphs.h\"\n\nnamespace platform {\n\n"
           "// left, top, width, height, offset\n"
           "const std::array<std::array<GlyphEntry, 256>, GLYPH_SIZES.size()> GLYPH_ENTRIES = {{\n";
    std::uint64_t offset = 0;
    std::vector<const RenderedGlyph*> order;
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int n = sizeNumbers[i];
        out << "// size " << n << "\n{{\n";
        for (std::size_t byte = 0; byte < sizes[i].size(); ++byte) {
            const RenderedGlyph& glyph = sizes[i][byte];
            if (!fits(glyph) || offset > std::numeric_limits<std::uint32_t>::max()) {
                error = "the mask of byte " + std::to_string(byte) + " at size " + std::to_string(n) +
                        " is too large for the glyph data";
                return false;
            }
            out << '{' << glyph.left << ',' << glyph.top << ',' << glyph.width << ',' << glyph.height << ','
                << offset << "}," << (byte % 8 == 7 ? "\n" : "");
            offset += glyph.rows.size();
            order.push_back(&glyph);
        }
        out << "}},\n";
    }
    out << "}};\n\nconst std::uint8_t GLYPH_BITS[] = {\n";
    int column = 0;
    for (const RenderedGlyph* glyph : order)
        for (const std::uint8_t bits : glyph->rows) out << int{bits} << (++column % 32 == 0 ? ",\n" : ",");
    // A final byte keeps the array non-empty for a face without any glyph.
    out << "0\n};\n\n}  // namespace platform\n";
    return true;
}

}  // namespace glyphgen
