// Font 0: the fixed-pitch face fontconfig matches for "Courier New", rendered
// by FreeType as 1-bit glyphs with the face's own (native) hinting. Each text
// size n is rendered once, on first use, into a table of 256 masks placed in
// a cell 4n wide and 8n high; drawing text afterwards only copies masks.
#include "font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace platform {

namespace {

FT_Library library = nullptr;
FT_Face face = nullptr;

using GlyphTable = std::array<GlyphMask, 256>;
std::array<GlyphTable, MAX_TEXT_SIZE + 1> cache;
std::array<bool, MAX_TEXT_SIZE + 1> cached{};

constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT;

// The Unicode character of a Windows-1252 byte, or 0 for control bytes and
// the five bytes the code page leaves unassigned.
char32_t unicodeOf(std::uint8_t byte) {
    static constexpr std::array<char32_t, 32> high = {
        0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
    };
    if (byte < 0x20 || byte == 0x7F) return 0;
    if (byte >= 0x80 && byte < 0xA0) return high[byte - 0x80];
    return byte;
}

// The hinted advance, in 26.6 pixels, of a reference glyph at an em size of
// `em` 26.6 pixels.
FT_Pos hintedAdvance(FT_F26Dot6 em) {
    if (FT_Set_Char_Size(face, 0, em, 72, 72) != 0) return -1;
    if (FT_Load_Char(face, 'M', FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT) != 0) return -1;
    return face->glyph->advance.x;
}

// Sets the face to the em size nearest to the proportional one at which the
// hinted advance is exactly 4n pixels; the proportional size when there is
// none within half a pixel.
void setSizeFor(int n) {
    const FT_Pos wanted = 4 * n * 64;
    FT_UShort unitsAdvance = face->max_advance_width;
    if (FT_Load_Char(face, 'M', FT_LOAD_NO_SCALE) == 0) unitsAdvance = static_cast<FT_UShort>(face->glyph->advance.x);
    const auto proportional =
        static_cast<FT_F26Dot6>(std::lround(static_cast<double>(wanted) * face->units_per_EM / unitsAdvance));
    for (FT_F26Dot6 offset = 0; offset <= 32; ++offset) {
        for (const FT_F26Dot6 em : {proportional - offset, proportional + offset}) {
            if (hintedAdvance(em) == wanted) return;
        }
    }
    FT_Set_Char_Size(face, 0, proportional, 72, 72);
}

// The 1-bit image of the current glyph slot, placed relative to the top-left
// of a cell whose baseline is `baseline` rows down.
GlyphMask maskOfSlot(int baseline) {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    GlyphMask mask;
    mask.left = face->glyph->bitmap_left;
    mask.top = baseline - face->glyph->bitmap_top;
    mask.width = static_cast<int>(bitmap.width);
    mask.height = static_cast<int>(bitmap.rows);
    mask.bits.assign(static_cast<std::size_t>(mask.width) * mask.height, 0);
    for (int row = 0; row < mask.height; ++row) {
        const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
        for (int col = 0; col < mask.width; ++col)
            mask.bits[row * mask.width + col] = (line[col / 8] >> (7 - col % 8)) & 1;
    }
    return mask;
}

void renderSize(int n) {
    setSizeFor(n);
    // The face's ascent and descent scaled into the cell height, so that
    // capitals and descenders both fit.
    const double ascent = face->ascender, descent = -face->descender;
    const int baseline = static_cast<int>(std::lround(8.0 * n * ascent / (ascent + descent)));
    GlyphTable& table = cache[n];
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = GlyphMask{};
        const char32_t code = unicodeOf(static_cast<std::uint8_t>(byte));
        if (code == 0) continue;
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, LOAD_FLAGS) != 0) continue;
        if (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) continue;
        table[byte] = maskOfSlot(baseline);
    }
    cached[n] = true;
}

// The file and face index fontconfig matches for a regular "Courier New",
// and whether it says the face is monospaced.
bool matchFace(std::string& file, int& index, bool& monospaced, std::string& error) {
    // A configuration of our own, dropped after the one look-up.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        error = "fontconfig cannot be initialised";
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>("Courier New"));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* path = nullptr;
    const bool found = match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch;
    if (found) {
        file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(match, FC_INDEX, 0, &index) != FcResultMatch) index = 0;
        int spacing = FC_PROPORTIONAL;
        monospaced = FcPatternGetInteger(match, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO;
    } else {
        error = "fontconfig finds no face for \"Courier New\"";
    }
    if (match != nullptr) FcPatternDestroy(match);
    FcConfigDestroy(config);
    return found;
}

}  // namespace

bool fontLoaded() { return face != nullptr; }

bool loadFont(std::string& error) {
    if (face != nullptr) return true;
    std::string file;
    int index = 0;
    bool monospaced = false;
    if (!matchFace(file, index, monospaced, error)) return false;
    if (library == nullptr && FT_Init_FreeType(&library) != 0) {
        library = nullptr;
        error = "FreeType cannot be initialised";
        return false;
    }
    FT_Face opened = nullptr;
    if (FT_New_Face(library, file.c_str(), index, &opened) != 0) {
        error = "cannot open the font file " + file;
        return false;
    }
    if (!monospaced && !FT_IS_FIXED_WIDTH(opened)) {
        error = "the face matched for \"Courier New\" (" + file +
                ") is not fixed-pitch; install a fixed-pitch face such as Liberation Mono";
        FT_Done_Face(opened);
        return false;
    }
    if (!FT_IS_SCALABLE(opened) || FT_Select_Charmap(opened, FT_ENCODING_UNICODE) != 0) {
        error = "the font file " + file + " has no scalable Unicode glyphs";
        FT_Done_Face(opened);
        return false;
    }
    face = opened;
    return true;
}

const GlyphMask& glyph(int size, std::uint8_t byte) {
    static const GlyphMask nothing;
    if (face == nullptr) return nothing;
    const int n = std::clamp(size, 1, MAX_TEXT_SIZE);
    if (!cached[n]) renderSize(n);
    return cache[n][byte];
}

}  // namespace platform
