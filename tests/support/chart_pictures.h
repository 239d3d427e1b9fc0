// Helpers for the chart tests: reference pictures drawn straight onto a
// canvas (plain background, glyphs of the font, lines) to compare with an
// area of a kept screen, and pixel profiles along a row or a column.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "canvas.h"
#include "glyphs.h"
#include "graph.h"
#include "scenario.h"

namespace chart_pictures {

using testing_support::Frame;
using testing_support::pixel;

inline constexpr auto BLUE = static_cast<std::uint8_t>(bgi::Blue);
inline constexpr auto RED = static_cast<std::uint8_t>(bgi::Red);
inline constexpr auto YELLOW = static_cast<std::uint8_t>(bgi::Yellow);
inline constexpr auto BLACK = static_cast<std::uint8_t>(bgi::Black);

// Both corners included.
struct Box {
    int x1, y1, x2, y2;
};

class Reference {
public:
    explicit Reference(std::uint8_t paper) : canvas_(std::make_unique<platform::Canvas>()) {
        canvas_->reset();
        canvas_->pixels.fill(paper);
    }

    // `text` in text size `size` with the top-left of its first cell at (x, y).
    Reference& text(int x, int y, int size, std::uint8_t ink, std::string_view text) {
        canvas_->state.colour = ink;
        canvas_->state.textSize = size;
        for (std::size_t i = 0; i < text.size(); ++i)
            canvas_->drawGlyph(x + 4 * size * static_cast<int>(i), y,
                               platform::glyph(size, static_cast<std::uint8_t>(text[i])));
        return *this;
    }

    // A solid thin horizontal or vertical line, or a rectangle's outline.
    Reference& line(int x1, int y1, int x2, int y2, std::uint8_t ink) {
        for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
            for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x) canvas_->pixels[y * platform::WIDTH + x] = ink;
        return *this;
    }
    Reference& rectangle(int x1, int y1, int x2, int y2, std::uint8_t ink) {
        return line(x1, y1, x2, y1, ink).line(x1, y2, x2, y2, ink).line(x1, y1, x1, y2, ink).line(x2, y1, x2, y2, ink);
    }

    const Frame& pixels() const { return canvas_->pixels; }

private:
    std::unique_ptr<platform::Canvas> canvas_;
};

// Whether `box` of `actual` equals the same box of `expected`; names the
// first differing pixel.
inline ::testing::AssertionResult sameArea(const Frame& actual, const Frame& expected, Box box) {
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x)
            if (pixel(actual, x, y) != pixel(expected, x, y))
                return ::testing::AssertionFailure() << "first difference at (" << x << ", " << y << "): "
                                                     << int(pixel(actual, x, y)) << " instead of "
                                                     << int(pixel(expected, x, y));
    return ::testing::AssertionSuccess();
}

// The rows y1..y2 at column x that have `colour`.
inline std::vector<int> rowsOf(const Frame& frame, int x, int y1, int y2, std::uint8_t colour) {
    std::vector<int> rows;
    for (int y = y1; y <= y2; ++y)
        if (pixel(frame, x, y) == colour) rows.push_back(y);
    return rows;
}

// The columns x1..x2 in row y that have `colour`.
inline std::vector<int> columnsOf(const Frame& frame, int y, int x1, int x2, std::uint8_t colour) {
    std::vector<int> columns;
    for (int x = x1; x <= x2; ++x)
        if (pixel(frame, x, y) == colour) columns.push_back(x);
    return columns;
}

// The number of pixels in `box` that have `colour`.
inline int countOf(const Frame& frame, Box box, std::uint8_t colour) {
    int count = 0;
    for (int y = box.y1; y <= box.y2; ++y)
        for (int x = box.x1; x <= box.x2; ++x) count += pixel(frame, x, y) == colour;
    return count;
}

}  // namespace chart_pictures
