// The face font 0 is made from: the fixed-pitch face fontconfig matches for a
// family (normally "Courier New", for which it gives Liberation Mono where
// Courier New is missing), rendered by FreeType as 1-bit glyphs with the
// face's own (native) hinting.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace glyphgen {

// One rendered mask, placed relative to the top-left of its cell; `rows`
// holds height rows of (width + 7) / 8 bytes, leftmost pixel in the top bit.
struct RenderedGlyph {
    int left = 0, top = 0;
    int width = 0, height = 0;
    std::vector<std::uint8_t> rows;
};

// What the data file says about where its masks come from.
struct FaceDescription {
    std::string family, style, version, file, copyright, licence;
};

class GlyphFace {
public:
    ~GlyphFace();
    GlyphFace(const GlyphFace&) = delete;
    GlyphFace& operator=(const GlyphFace&) = delete;

    // The face matched for a regular `family`; null with a readable reason
    // when there is none or it is not fixed-pitch or not scalable.
    static std::unique_ptr<GlyphFace> open(const std::string& family, std::string& error);

    const FaceDescription& description() const { return description_; }

    // The masks of all 256 Windows-1252 bytes in a cell 4n wide and 8n high.
    // Control bytes, unassigned bytes and characters the face lacks give an
    // empty mask.
    std::vector<RenderedGlyph> render(int n);

private:
    struct Handles;
    explicit GlyphFace(std::unique_ptr<Handles> handles, FaceDescription description);
    std::unique_ptr<Handles> handles_;
    FaceDescription description_;
};

}  // namespace glyphgen
