#include "glyph_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <cmath>
#include <filesystem>

#include "windows1252.h"

namespace glyphgen {

struct GlyphFace::Handles {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    ~Handles() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

namespace {

constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT;

struct Match {
    std::string file;
    int index = 0;
    bool monospaced = false;
};

// The file and face index fontconfig matches for a regular `family`, and
// whether it says the face is monospaced.
bool matchFace(const std::string& family, Match& match, std::string& error) {
    // A configuration of our own, dropped after the one look-up.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        error = "fontconfig cannot be initialised";
        return false;
    }
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* path = nullptr;
    const bool ok = found != nullptr && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch;
    if (ok) {
        match.file = reinterpret_cast<const char*>(path);
        if (FcPatternGetInteger(found, FC_INDEX, 0, &match.index) != FcResultMatch) match.index = 0;
        int spacing = FC_PROPORTIONAL;
        match.monospaced = FcPatternGetInteger(found, FC_SPACING, 0, &spacing) == FcResultMatch && spacing == FC_MONO;
    } else {
        error = "fontconfig finds no face for \"" + family + "\"";
    }
    if (found != nullptr) FcPatternDestroy(found);
    FcConfigDestroy(config);
    return ok;
}

// A name of the face's name table in English, as ASCII (other characters
// become '?'); empty when the face has none.
std::string faceName(FT_Face face, FT_UShort nameId) {
    const FT_UInt count = FT_Get_Sfnt_Name_Count(face);
    for (FT_UInt i = 0; i < count; ++i) {
        FT_SfntName name;
        if (FT_Get_Sfnt_Name(face, i, &name) != 0 || name.name_id != nameId) continue;
        const bool windows = name.platform_id == TT_PLATFORM_MICROSOFT && name.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES;
        const bool mac = name.platform_id == TT_PLATFORM_MACINTOSH && name.language_id == TT_MAC_LANGID_ENGLISH;
        if (!windows && !mac) continue;
        std::string text;
        const int step = windows ? 2 : 1;  // UTF-16 big-endian or Mac Roman
        for (FT_UInt k = 0; k + step <= name.string_len; k += step) {
            const unsigned code = windows ? (name.string[k] << 8 | name.string[k + 1]) : name.string[k];
            text += (code >= 0x20 && code < 0x7F) || code == '\n' ? static_cast<char>(code) : '?';
        }
        return text;
    }
    return {};
}

// The hinted advance, in 26.6 pixels, of a reference glyph at an em size of
// `em` 26.6 pixels.
FT_Pos hintedAdvance(FT_Face face, FT_F26Dot6 em) {
    if (FT_Set_Char_Size(face, 0, em, 72, 72) != 0) return -1;
    if (FT_Load_Char(face, 'M', FT_LOAD_TARGET_MONO | FT_LOAD_NO_AUTOHINT) != 0) return -1;
    return face->glyph->advance.x;
}

// Sets the face to the em size nearest to the proportional one at which the
// hinted advance is exactly 4n pixels; the proportional size when there is
// none within half a pixel.
void setSizeFor(FT_Face face, int n) {
    const FT_Pos wanted = 4 * n * 64;
    FT_UShort unitsAdvance = face->max_advance_width;
    if (FT_Load_Char(face, 'M', FT_LOAD_NO_SCALE) == 0) unitsAdvance = static_cast<FT_UShort>(face->glyph->advance.x);
    const auto proportional =
        static_cast<FT_F26Dot6>(std::lround(static_cast<double>(wanted) * face->units_per_EM / unitsAdvance));
    for (FT_F26Dot6 offset = 0; offset <= 32; ++offset) {
        for (const FT_F26Dot6 em : {proportional - offset, proportional + offset}) {
            if (hintedAdvance(face, em) == wanted) return;
        }
    }
    FT_Set_Char_Size(face, 0, proportional, 72, 72);
}

// The 1-bit image of the current glyph slot, placed relative to the top-left
// of a cell whose baseline is `baseline` rows down.
RenderedGlyph glyphOfSlot(FT_GlyphSlot slot, int baseline) {
    const FT_Bitmap& bitmap = slot->bitmap;
    RenderedGlyph glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = baseline - slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.height = static_cast<int>(bitmap.rows);
    const int rowBytes = (glyph.width + 7) / 8;
    // Bits right of the last column are cleared, so the data depend on the
    // picture alone.
    const auto lastByteMask = static_cast<std::uint8_t>(0xFF << ((8 - glyph.width % 8) % 8));
    for (int row = 0; row < glyph.height; ++row) {
        const unsigned char* line = bitmap.buffer + row * bitmap.pitch;
        for (int k = 0; k < rowBytes; ++k)
            glyph.rows.push_back(static_cast<std::uint8_t>(k == rowBytes - 1 ? line[k] & lastByteMask : line[k]));
    }
    return glyph;
}

}  // namespace

GlyphFace::GlyphFace(std::unique_ptr<Handles> handles, FaceDescription description)
    : handles_(std::move(handles)), description_(std::move(description)) {}

GlyphFace::~GlyphFace() = default;

std::unique_ptr<GlyphFace> GlyphFace::open(const std::string& family, std::string& error) {
    Match match;
    if (!matchFace(family, match, error)) return nullptr;
    auto handles = std::make_unique<Handles>();
    if (FT_Init_FreeType(&handles->library) != 0) {
        handles->library = nullptr;
        error = "FreeType cannot be initialised";
        return nullptr;
    }
    if (FT_New_Face(handles->library, match.file.c_str(), match.index, &handles->face) != 0) {
        handles->face = nullptr;
        error = "cannot open the font file " + match.file;
        return nullptr;
    }
    FT_Face face = handles->face;
    if (!match.monospaced && !FT_IS_FIXED_WIDTH(face)) {
        error = "the face matched for \"" + family + "\" (" + match.file +
                ") is not fixed-pitch; install a fixed-pitch face such as Liberation Mono";
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face) || FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        error = "the font file " + match.file + " has no scalable Unicode glyphs";
        return nullptr;
    }
    FaceDescription description{face->family_name != nullptr ? face->family_name : "",
                                face->style_name != nullptr ? face->style_name : "",
                                faceName(face, TT_NAME_ID_VERSION_STRING),
                                std::filesystem::path(match.file).filename().string(),
                                faceName(face, TT_NAME_ID_COPYRIGHT),
                                faceName(face, TT_NAME_ID_LICENSE)};
    return std::unique_ptr<GlyphFace>(new GlyphFace(std::move(handles), std::move(description)));
}

std::vector<RenderedGlyph> GlyphFace::render(int n) {
    FT_Face face = handles_->face;
    setSizeFor(face, n);
    // The face's ascent and descent scaled into the cell height, so that
    // capitals and descenders both fit.
    const double ascent = face->ascender, descent = -face->descender;
    const int baseline = static_cast<int>(std::lround(8.0 * n * ascent / (ascent + descent)));
    std::vector<RenderedGlyph> glyphs(256);
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t code = platform::fromWindows1252(static_cast<std::uint8_t>(byte));
        if (code < 0x20 || code == 0x7F) continue;  // control bytes and the unassigned (0)
        const FT_UInt index = FT_Get_Char_Index(face, code);
        if (index == 0 || FT_Load_Glyph(face, index, LOAD_FLAGS) != 0) continue;
        if (face->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_MONO) continue;
        glyphs[byte] = glyphOfSlot(face->glyph, baseline);
    }
    return glyphs;
}

}  // namespace glyphgen
