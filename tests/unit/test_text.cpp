// Text: the glyph blit with hand-made masks, and the compiled-in glyphs end
// to end through OutTextXY (cells, advance, the German letters, erasing by
// redrawing).
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "backend.h"
#include "canvas.h"
#include "glyphs.h"
#include "graph.h"
#include "headless.h"
#include "pixel_art.h"

using platform::Canvas;
using platform::GlyphMask;
using testing_support::matchesArt;
using testing_support::PixelArt;

namespace {

using testing_support::UNTOUCHED;

// A hand-made mask from one 0 or 1 per pixel, row by row, packed as the
// glyph data pack it.
class PackedMask {
public:
    PackedMask(int left, int top, int width, int height, const std::vector<int>& pixels)
        : mask_{left, top, width, height, nullptr} {
        packed_.assign(static_cast<std::size_t>(mask_.rowBytes()) * height, 0);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column)
                if (pixels.at(static_cast<std::size_t>(row * width + column)) != 0)
                    packed_[row * mask_.rowBytes() + column / 8] |= static_cast<std::uint8_t>(0x80 >> (column % 8));
        mask_.rows = packed_.data();
    }
    operator const GlyphMask&() const { return mask_; }

private:
    std::vector<std::uint8_t> packed_;
    GlyphMask mask_;
};

PackedMask solidMask(int left, int top, int width, int height) {
    return {left, top, width, height, std::vector<int>(static_cast<std::size_t>(width) * height, 1)};
}

const std::vector<testing_support::ArtCase> blitCases = {
    {"ones take the drawing colour, zeros leave the pixel",
     [](Canvas& c) {
         c.state.colour = 4;
         c.drawGlyph(1, 1, PackedMask(0, 0, 3, 2, {1, 0, 1, 0, 1, 0}));
     },
     {0, 0, {".....",
             ".4.4.",
             "..4..",
             "....."}}},
    {"mask placed at its offset in the cell",
     [](Canvas& c) { c.drawGlyph(0, 0, PackedMask(2, 3, 1, 2, {1, 1})); },
     {0, 0, {"....", "....", "....", "..F.", "..F.", "...."}}},
    {"mask larger than the cell is cut to 4 x 8 at size 1",
     [](Canvas& c) { c.drawGlyph(2, 1, solidMask(-1, -1, 7, 11)); },
     {0, 0, {"........",
             "..FFFF..",
             "..FFFF..",
             "..FFFF..",
             "..FFFF..",
             "..FFFF..",
             "..FFFF..",
             "..FFFF..",
             "..FFFF..",
             "........"}}},
    {"cell is 8 x 16 at size 2",
     [](Canvas& c) { c.state.textSize = 2; c.drawGlyph(0, 0, solidMask(-2, -2, 12, 20)); },
     {0, 0, {"FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.",
             "FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.",
             "FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.", "FFFFFFFF.", "........."}}},
    {"cell is relative to the viewport and clipped to it",
     [](Canvas& c) { c.setViewPort(2, 2, 4, 5, true); c.drawGlyph(-1, -1, solidMask(0, 0, 4, 8)); },
     {0, 0, {"......",
             "......",
             "..FFF.",
             "..FFF.",
             "..FFF.",
             "..FFF.",
             "......"}}},
};

class BlitCaseTest : public ::testing::TestWithParam<testing_support::ArtCase> {};

TEST_P(BlitCaseTest, SetsExactlyTheExpectedPixels) { EXPECT_TRUE(testing_support::drawsArt(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Glyph, BlitCaseTest, ::testing::ValuesIn(blitCases), testing_support::artCaseName);

// The real face through the BGI operations, on the headless backend.
class FontText : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static platform::HeadlessBackend backend({});
        platform::installBackend(&backend);
        std::int16_t driver = 0, mode = 0;
        bgi::InitGraph(driver, mode, "text test");
    }

    void SetUp() override {
        bgi::SetViewPort(0, 0, bgi::GetMaxX(), bgi::GetMaxY(), true);
        bgi::SetBkColor(bgi::Black);
        bgi::ClearViewPort();
        bgi::SetColor(bgi::White);
    }

    static const Canvas::Pixels& pixels() { return platform::screen().pixels; }

    // The canvas after drawing `text` alone at (x, y) in size `size`.
    static Canvas::Pixels drawnAlone(int size, std::string_view text, int x = 100, int y = 100) {
        bgi::ClearViewPort();
        bgi::SetTextStyle(0, 0, static_cast<std::uint16_t>(size));
        bgi::OutTextXY(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y), text);
        return pixels();
    }

    static int litCount(const Canvas::Pixels& p) {
        int count = 0;
        for (const auto v : p) count += v != 0;
        return count;
    }
};

bool isControlOrUnassigned(int byte) {
    return byte < 0x20 || byte == 0x7F || byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 ||
           byte == 0x9D;
}

TEST_F(FontText, EveryByteDrawsOnlyInsideItsCell) {
    for (const int n : {2, 4}) {
        for (int byte = 0; byte < 256; ++byte) {
            const std::string text(1, static_cast<char>(byte));
            const Canvas::Pixels p = drawnAlone(n, text, 100, 100);
            for (int y = 0; y < platform::HEIGHT; ++y) {
                for (int x = 0; x < platform::WIDTH; ++x) {
                    if (p[y * platform::WIDTH + x] == 0) continue;
                    ASSERT_TRUE(x >= 100 && x < 100 + 4 * n && y >= 100 && y < 100 + 8 * n)
                        << "byte " << byte << " size " << n << " lights (" << x << "," << y << ")";
                }
            }
            const bool visible = (byte > 0x20 && byte < 0x7F) || byte == 0x80 || byte == 0x9F || byte > 0xA0;
            if (visible) {
                EXPECT_GT(litCount(p), 0) << "byte " << byte << " size " << n;
            }
            if (isControlOrUnassigned(byte) || byte == 0x20 || byte == 0xA0) {
                EXPECT_EQ(litCount(p), 0) << "byte " << byte << " size " << n;
            }
        }
    }
}

// Nothing of the letters, digits and signs the screens use is cut off by the
// cell: their glyphs fit it whole.
TEST_F(FontText, TheScreensCharactersFitTheirCellsWhole) {
    std::string bytes = "\xE4\xF6\xFC\xDF\xC4\xD6\xDC\xE9\xEB";
    for (int c = 0x21; c < 0x7F; ++c) bytes += static_cast<char>(c);
    for (int n = 1; n <= 5; ++n) {
        for (const char c : bytes) {
            const GlyphMask g = platform::glyph(n, static_cast<std::uint8_t>(c));
            for (int row = 0; row < g.height; ++row) {
                for (int col = 0; col < g.width; ++col) {
                    if (!g.lit(col, row)) continue;
                    const int x = g.left + col, y = g.top + row;
                    ASSERT_TRUE(x >= 0 && x < 4 * n && y >= 0 && y < 8 * n)
                        << "byte " << int{static_cast<std::uint8_t>(c)} << " size " << n << " pixel (" << x << ","
                        << y << ")";
                }
            }
        }
    }
}

// Sizes 3 and 6 have no masks of their own: their cells advance all the same.
TEST_F(FontText, CharactersAdvanceFourPixelsPerSizeStep) {
    for (const int n : {2, 3, 4, 6}) {
        const Canvas::Pixels p = drawnAlone(n, "||||", 40, 60);
        // The leftmost lit column of each bar, scanning left to right.
        std::vector<int> barStarts;
        bool previousLit = false;
        for (int x = 0; x < platform::WIDTH; ++x) {
            bool lit = false;
            for (int y = 0; y < platform::HEIGHT && !lit; ++y) lit = p[y * platform::WIDTH + x] != 0;
            if (lit && !previousLit) barStarts.push_back(x);
            previousLit = lit;
        }
        ASSERT_EQ(barStarts.size(), 4u) << "size " << n;
        for (std::size_t i = 1; i < barStarts.size(); ++i)
            EXPECT_EQ(barStarts[i] - barStarts[i - 1], 4 * n) << "size " << n;
        EXPECT_GE(barStarts[0], 40);
    }
}

// Masks exist for the sizes the program draws (1, 2, 4); every other size
// draws those of the largest size with masks below it, sizes below 1 those of 1.
TEST_F(FontText, ASizeWithoutMasksDrawsThoseOfTheLargestSizeWithMasksBelowIt) {
    const std::vector<std::pair<int, int>> drawnWith = {{0, 1}, {1, 1}, {2, 2}, {3, 2}, {4, 4}, {5, 4}, {10, 4}, {11, 4}};
    for (const auto& [size, masksOf] : drawnWith) {
        for (int byte = 0; byte < 256; ++byte) {
            const GlyphMask drawn = platform::glyph(size, static_cast<std::uint8_t>(byte));
            const GlyphMask own = platform::glyph(masksOf, static_cast<std::uint8_t>(byte));
            EXPECT_EQ(drawn.rows, own.rows) << "byte " << byte << " at size " << size;
            EXPECT_EQ(drawn.width, own.width) << "byte " << byte << " at size " << size;
        }
    }
    // The sizes with masks have masks of their own: a W grows with them.
    const auto widthOfW = [](int size) { return platform::glyph(size, 'W').width; };
    EXPECT_LT(widthOfW(1), widthOfW(2));
    EXPECT_LT(widthOfW(2), widthOfW(4));
}

TEST_F(FontText, GermanLettersDrawAndDifferFromTheirBaseLetters) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"\xE4", "a"}, {"\xF6", "o"}, {"\xFC", "u"}, {"\xDF", "s"}, {"\xDF", "B"}, {"\xC4", "A"}};
    for (const int n : {2, 4}) {
        for (const auto& [letter, base] : pairs) {
            const Canvas::Pixels withMarks = drawnAlone(n, letter);
            EXPECT_GT(litCount(withMarks), 0) << int{static_cast<std::uint8_t>(letter[0])};
            EXPECT_NE(withMarks, drawnAlone(n, base)) << int{static_cast<std::uint8_t>(letter[0])} << " vs " << base;
        }
    }
}

TEST_F(FontText, RedrawingInTheColourUnderneathRestoresEveryPixel) {
    bgi::SetBkColor(bgi::Blue);
    bgi::ClearViewPort();
    const Canvas::Pixels before = pixels();
    struct Placed {
        int size, x, y;
        std::string text;
    };
    const std::vector<Placed> texts = {{2, 10, 10, "Schirmpr\xE4" "sentation \xFC\xF6\xDF"},
                                       {4, 20, 100, "Gew\xE4" "chs"},
                                       {2, 300, 50, "!@#$%^&*()_+{}|~"}};
    auto drawAll = [&] {
        for (const Placed& t : texts) {
            bgi::SetTextStyle(0, 0, static_cast<std::uint16_t>(t.size));
            bgi::OutTextXY(static_cast<std::int16_t>(t.x), static_cast<std::int16_t>(t.y), t.text);
        }
    };
    bgi::SetColor(bgi::Yellow);
    drawAll();
    ASSERT_NE(pixels(), before);
    for (const auto v : pixels()) ASSERT_TRUE(v == bgi::Blue || v == bgi::Yellow) << "blended value " << int{v};
    bgi::SetColor(bgi::Blue);
    drawAll();
    EXPECT_TRUE(testing_support::samePixels(pixels(), before, "text_erased"));
}

}  // namespace
