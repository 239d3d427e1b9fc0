// The glyph blit against a plain reference that takes every lit pixel of the
// mask on its own and keeps it when it lies in the cell, the clip box and the
// canvas. Every byte at every text size, its cell moved one pixel at a time
// across each edge of the canvas and of a viewport (clipping on and off); whole
// texts against their glyphs drawn one by one; then made-up masks of every
// shape, larger than any cell and offset either way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "canvas.h"
#include "glyphs.h"

using platform::Canvas;
using platform::GlyphMask;
using platform::HEIGHT;
using platform::WIDTH;

namespace {

void referenceBlit(Canvas& canvas, int cellX, int cellY, const GlyphMask& mask) {
    const platform::ViewPort& view = canvas.state.viewPort;
    const int n = canvas.state.textSize;
    const int bytesPerRow = (mask.width + 7) / 8;
    for (int row = 0; row < mask.height; ++row) {
        for (int column = 0; column < mask.width; ++column) {
            const int byte = mask.rows[row * bytesPerRow + column / 8];
            if (((byte >> (7 - column % 8)) & 1) == 0) continue;
            const int inCellX = mask.left + column, inCellY = mask.top + row;
            if (inCellX < 0 || inCellX >= 4 * n || inCellY < 0 || inCellY >= 8 * n) continue;
            const int x = view.x1 + cellX + inCellX, y = view.y1 + cellY + inCellY;
            if (view.clip && (x < view.x1 || x > view.x2 || y < view.y1 || y > view.y2)) continue;
            if (x < 0 || x >= WIDTH || y < 0 || y >= HEIGHT) continue;
            canvas.pixels[y * WIDTH + x] = canvas.state.colour;
        }
    }
}

// Two canvases with the same busy picture, one drawn on by the blit, the
// other by the reference; they must stay equal.
class BlitComparison {
public:
    BlitComparison() {
        std::mt19937 random(7);
        for (auto& p : fast_->pixels) p = static_cast<std::uint8_t>(random() % 16);
        reference_->pixels = fast_->pixels;
    }

    void setViewPort(int x1, int y1, int x2, int y2, bool clip) {
        fast_->setViewPort(x1, y1, x2, y2, clip);
        reference_->setViewPort(x1, y1, x2, y2, clip);
    }

    ::testing::AssertionResult drawsAlike(int textSize, int cellX, int cellY, const GlyphMask& mask) {
        std::ostringstream what;
        what << "size " << textSize << ", cell (" << cellX << "," << cellY << "), mask " << mask.width << "x"
             << mask.height << " at (" << mask.left << "," << mask.top << ")";
        return compare(
            textSize, cellY, [&] { fast_->drawGlyph(cellX, cellY, mask); },
            [&] { referenceBlit(*reference_, cellX, cellY, mask); }, what.str());
    }

    // A text against its glyphs drawn one by one, 4n pixels apart.
    ::testing::AssertionResult textDrawsAlike(int textSize, int x, int y, const std::string& text) {
        std::ostringstream what;
        what << "size " << textSize << ", text of " << text.size() << " from (" << x << "," << y << ")";
        const auto referenceText = [&] {
            for (std::size_t i = 0; i < text.size(); ++i)
                referenceBlit(*reference_, x + 4 * textSize * static_cast<int>(i), y,
                              platform::glyph(textSize, static_cast<std::uint8_t>(text[i])));
        };
        return compare(textSize, y, [&] { fast_->drawText(x, y, text); }, referenceText, what.str());
    }

    ::testing::AssertionResult sameCanvas() const {
        for (int i = 0; i < WIDTH * HEIGHT; ++i)
            if (fast_->pixels[i] != reference_->pixels[i])
                return ::testing::AssertionFailure() << "pixel (" << i % WIDTH << "," << i / WIDTH << ") differs";
        return ::testing::AssertionSuccess();
    }

private:
    // Draws with both, in a colour that changes from call to call, and
    // compares the rows of the cells and one on either side: a stray write
    // there shows at once, one anywhere else in sameCanvas().
    template <class Fast, class Reference>
    ::testing::AssertionResult compare(int textSize, int cellY, Fast fast, Reference reference,
                                       const std::string& what) {
        colour_ = (colour_ + 1) % 16;
        for (Canvas* canvas : {fast_.get(), reference_.get()}) {
            canvas->state.textSize = textSize;
            canvas->state.colour = static_cast<std::uint8_t>(colour_);
        }
        fast();
        reference();
        const int top = fast_->state.viewPort.y1 + cellY;
        const int firstRow = std::max(0, top - 1), lastRow = std::min(HEIGHT - 1, top + 8 * textSize);
        if (firstRow > lastRow) return ::testing::AssertionSuccess();  // the cells are off the canvas
        const std::size_t from = static_cast<std::size_t>(firstRow) * WIDTH;
        const std::size_t length = static_cast<std::size_t>(lastRow - firstRow + 1) * WIDTH;
        if (std::memcmp(fast_->pixels.data() + from, reference_->pixels.data() + from, length) == 0)
            return ::testing::AssertionSuccess();
        std::size_t i = from;
        while (fast_->pixels[i] == reference_->pixels[i]) ++i;
        const platform::ViewPort& v = fast_->state.viewPort;
        return ::testing::AssertionFailure()
               << "pixel (" << i % WIDTH << "," << i / WIDTH << ") is " << int{fast_->pixels[i]} << " instead of "
               << int{reference_->pixels[i]} << ": " << what << ", viewport (" << v.x1 << "," << v.y1 << ")-("
               << v.x2 << "," << v.y2 << ") clip " << v.clip;
    }

    std::unique_ptr<Canvas> fast_ = std::make_unique<Canvas>();
    std::unique_ptr<Canvas> reference_ = std::make_unique<Canvas>();
    int colour_ = 0;
};

struct Frame {
    const char* name;
    int x1, y1, x2, y2;
    bool clip;
};

// The canvas itself, a viewport inside it clipping, the same not clipping
// (its cells are placed from its corner but cut only by the canvas), and one
// ending at the canvas's right and bottom edges.
const std::vector<Frame> frames = {{"canvas", 0, 0, WIDTH - 1, HEIGHT - 1, true},
                                   {"viewport clipping", 101, 53, 347, 290, true},
                                   {"viewport not clipping", 101, 53, 347, 290, false},
                                   {"viewport at the far edges", 333, 211, WIDTH - 1, HEIGHT - 1, true}};

TEST(GlyphBlit, EveryGlyphMatchesTheReferenceAcrossEveryEdge) {
    BlitComparison compare;
    for (const Frame& frame : frames) {
        compare.setViewPort(frame.x1, frame.y1, frame.x2, frame.y2, frame.clip);
        // The edges that cut, in canvas coordinates.
        const int left = frame.clip ? frame.x1 : 0, right = frame.clip ? frame.x2 : WIDTH - 1;
        const int top = frame.clip ? frame.y1 : 0, bottom = frame.clip ? frame.y2 : HEIGHT - 1;
        const int middleX = (left + right) / 2 - frame.x1, middleY = (top + bottom) / 2 - frame.y1;
        for (int n = 1; n <= platform::MAX_TEXT_SIZE; ++n) {
            for (int byte = 0; byte < 256; ++byte) {
                const GlyphMask mask = platform::glyph(n, static_cast<std::uint8_t>(byte));
                // From just outside an edge, over it, to just inside; along
                // the middle and along the far edge (the mask's last row or
                // column on the edge's last pixels, the corner).
                const int alongBottom = bottom - (mask.top + mask.height - 1) - frame.y1;
                const int alongRight = right - (mask.left + mask.width - 1) - frame.x1;
                for (const int edge : {left, right + 1})
                    for (int x = edge - 4 * n - 1; x <= edge + 1; ++x)
                        for (const int y : {middleY, alongBottom})
                            ASSERT_TRUE(compare.drawsAlike(n, x - frame.x1, y, mask)) << frame.name;
                for (const int edge : {top, bottom + 1})
                    for (int y = edge - 8 * n - 1; y <= edge + 1; ++y)
                        for (const int x : {middleX, alongRight})
                            ASSERT_TRUE(compare.drawsAlike(n, x, y - frame.y1, mask)) << frame.name;
            }
            ASSERT_TRUE(compare.sameCanvas()) << frame.name << ", size " << n;
        }
    }
}

// Every byte in one text, at every size (and sizes beyond the font's, whose
// cells outgrow the largest glyphs), starting left of each frame's left edge
// by every amount up to a cell and running over its right edge; and a line of
// text moved over its top and bottom edges.
TEST(GlyphBlit, TextMatchesItsGlyphsDrawnOneByOne) {
    BlitComparison compare;
    std::string everyByte;
    for (int byte = 0; byte < 256; ++byte) everyByte += static_cast<char>(byte);
    const std::string line = "Neerslag 1941 \xE4\xF6\xFC\xDF |W_g";
    for (const Frame& frame : frames) {
        compare.setViewPort(frame.x1, frame.y1, frame.x2, frame.y2, frame.clip);
        const int left = frame.clip ? frame.x1 : 0, top = frame.clip ? frame.y1 : 0;
        const int bottom = frame.clip ? frame.y2 : HEIGHT - 1;
        for (int n = 0; n <= platform::MAX_TEXT_SIZE + 2; ++n) {
            for (int x = left - 4 * n - 1; x <= left + 1; ++x)
                ASSERT_TRUE(compare.textDrawsAlike(n, x - frame.x1, (top + bottom) / 2 - frame.y1, everyByte))
                    << frame.name;
            for (const int edge : {top, bottom + 1})
                for (int y = edge - 8 * n - 1; y <= edge + 1; ++y)
                    ASSERT_TRUE(compare.textDrawsAlike(n, left + 3 - frame.x1, y - frame.y1, line)) << frame.name;
            ASSERT_TRUE(compare.sameCanvas()) << frame.name << ", size " << n;
        }
    }
}

TEST(GlyphBlit, MadeUpMasksMatchTheReference) {
    BlitComparison compare;
    std::mt19937 random(2024);
    const auto between = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    for (const Frame& frame : frames) {
        compare.setViewPort(frame.x1, frame.y1, frame.x2, frame.y2, frame.clip);
        for (int i = 0; i < 4000; ++i) {
            // Up to 90 pixels wide (more than one 64-bit word) and cells up
            // to 25 sizes, placed anywhere on the canvas or a little off it.
            const int width = between(1, 90), height = between(1, 90);
            std::vector<std::uint8_t> bits(static_cast<std::size_t>((width + 7) / 8 * height));
            const int density = between(0, 4);  // all clear .. all set
            for (auto& b : bits) {
                for (int bit = 0; bit < 8; ++bit)
                    if (between(1, 4) <= density) b = static_cast<std::uint8_t>(b | (1 << bit));
            }
            const GlyphMask mask{between(-20, 20), between(-20, 20), width, height, bits.data()};
            const int n = between(1, 25);
            const int x = between(-110, WIDTH + 10) - frame.x1, y = between(-110, HEIGHT + 10) - frame.y1;
            ASSERT_TRUE(compare.drawsAlike(n, x, y, mask)) << frame.name;
        }
        ASSERT_TRUE(compare.sameCanvas()) << frame.name;
    }
}

}  // namespace
