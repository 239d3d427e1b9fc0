// The drawing operations on the 640 x 480 canvas: viewport, clearing, lines
// (solid, dotted, 3 pixels thick), rectangles, flood fill and the glyph blit.
//
// A line's pixels are defined by a closed formula along its major axis, so a
// line can be clipped to the window before it is walked: only the steps whose
// major coordinate lies inside the window are visited, and each step's pixel
// and dotted phase are the same as in a walk from the first end point.
#include "canvas.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Pixels a drawing operation may change, in canvas coordinates, both ends
// included.
struct ClipBox {
    int left, top, right, bottom;

    bool contains(std::int64_t x, std::int64_t y) const { return x >= left && x <= right && y >= top && y <= bottom; }
    bool empty() const { return left > right || top > bottom; }
};

// The part of the viewport that lies on the canvas.
ClipBox viewPortBox(const ViewPort& viewPort) {
    return {std::max(viewPort.x1, 0), std::max(viewPort.y1, 0), std::min(viewPort.x2, WIDTH - 1),
            std::min(viewPort.y2, HEIGHT - 1)};
}

ClipBox clipBox(const ViewPort& viewPort) {
    return viewPort.clip ? viewPortBox(viewPort) : ClipBox{0, 0, WIDTH - 1, HEIGHT - 1};
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {  // b > 0
    const std::int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

constexpr int DOT_ON = 3;      // dotted lines: pixels drawn ...
constexpr int DOT_PERIOD = 6;  // ... out of every six steps

}  // namespace

void Canvas::reset() {
    pixels.fill(0);
    state = DrawState{};
}

void Canvas::setViewPort(int x1, int y1, int x2, int y2, bool clip) {
    // A viewport that is empty or reaches outside the window is refused and
    // leaves the state as it was.
    if (x1 < 0 || y1 < 0 || x2 >= WIDTH || y2 >= HEIGHT || x1 > x2 || y1 > y2) return;
    state.viewPort = {x1, y1, x2, y2, clip};
    state.currentX = 0;
    state.currentY = 0;
}

void Canvas::clearViewPort() {
    const ClipBox box = viewPortBox(state.viewPort);
    if (!box.empty()) {
        for (int y = box.top; y <= box.bottom; ++y)
            std::fill_n(pixels.begin() + y * WIDTH + box.left, box.right - box.left + 1, state.background);
    }
    state.currentX = 0;
    state.currentY = 0;
}

void Canvas::line(int x1, int y1, int x2, int y2) {
    const ClipBox box = clipBox(state.viewPort);
    if (box.empty()) return;
    const bool thick = state.thickness == 3;
    const bool dotted = !thick && state.lineStyle == 1;
    const std::uint8_t colour = state.colour;

    // End points in canvas coordinates, then as (major, minor) pairs along
    // the axis in which the line is longer.
    const std::int64_t ax = std::int64_t{x1} + state.viewPort.x1, ay = std::int64_t{y1} + state.viewPort.y1;
    const std::int64_t bx = std::int64_t{x2} + state.viewPort.x1, by = std::int64_t{y2} + state.viewPort.y1;
    const bool xMajor = std::llabs(bx - ax) >= std::llabs(by - ay);
    const std::int64_t firstMajor = xMajor ? ax : ay;
    std::int64_t loMajor = firstMajor, loMinor = xMajor ? ay : ax;
    std::int64_t hiMajor = xMajor ? bx : by, hiMinor = xMajor ? by : bx;
    // Walking from the end with the smaller major coordinate makes a line and
    // its reverse light the same pixels.
    if (hiMajor < loMajor) {
        std::swap(loMajor, hiMajor);
        std::swap(loMinor, hiMinor);
    }
    const std::int64_t run = hiMajor - loMajor, rise = hiMinor - loMinor;

    auto plot = [&](std::int64_t x, std::int64_t y) {
        if (box.contains(x, y)) pixels[static_cast<std::size_t>(y * WIDTH + x)] = colour;
    };
    // A thick line stamps a plus of radius 1 on every pixel of its centre
    // line, which gives it 3 pixels across and round ends.
    auto stamp = [&](std::int64_t x, std::int64_t y) {
        plot(x, y);
        if (!thick) return;
        plot(x - 1, y);
        plot(x + 1, y);
        plot(x, y - 1);
        plot(x, y + 1);
    };

    const int margin = thick ? 1 : 0;
    const std::int64_t majorMin = (xMajor ? box.left : box.top) - margin;
    const std::int64_t majorMax = (xMajor ? box.right : box.bottom) + margin;
    const std::int64_t minorMin = (xMajor ? box.top : box.left) - margin;
    const std::int64_t minorMax = (xMajor ? box.bottom : box.right) + margin;
    const std::int64_t from = std::max(loMajor, majorMin), to = std::min(hiMajor, majorMax);
    for (std::int64_t major = from; major <= to; ++major) {
        if (dotted && std::llabs(major - firstMajor) % DOT_PERIOD >= DOT_ON) continue;
        // The nearest pixel to the exact line; an exact half goes to the
        // larger minor coordinate.
        const std::int64_t minor = run == 0 ? loMinor : loMinor + floorDiv(2 * (major - loMajor) * rise + run, 2 * run);
        if (minor < minorMin || minor > minorMax) continue;
        if (xMajor)
            stamp(major, minor);
        else
            stamp(minor, major);
    }
}

void Canvas::rectangle(int x1, int y1, int x2, int y2) {
    if (x1 > x2 || y1 > y2) return;
    // Clockwise from the top-left corner: every side starts at a corner, so a
    // dotted outline shows all four corners.
    line(x1, y1, x2, y1);
    line(x2, y1, x2, y2);
    line(x2, y2, x1, y2);
    line(x1, y2, x1, y1);
}

namespace {
// Scratch of the flood fill, kept between fills so that filling allocates
// nothing. A pixel is filled by the current fill when its stamp equals the
// fill's generation; the stamps are cleared only when the generation wraps.
std::array<std::uint8_t, WIDTH * HEIGHT> fillStamps;
std::uint8_t fillGeneration = 0;

// A run to fill, found next to the span of an already filled parent row.
struct FillSeed {
    int x, y;
    int parentY, parentLeft, parentRight;
};
std::vector<FillSeed> fillSeeds;
}  // namespace

void Canvas::floodFill(int x, int y, std::uint8_t border) {
    const ClipBox box = clipBox(state.viewPort);
    const std::int64_t seedX = std::int64_t{x} + state.viewPort.x1, seedY = std::int64_t{y} + state.viewPort.y1;
    if (box.empty() || !box.contains(seedX, seedY)) return;

    // Filled pixels are remembered apart from their colour, so a fill colour
    // that equals the region's colour (or the border's) still ends.
    if (++fillGeneration == 0) {
        fillStamps.fill(0);
        fillGeneration = 1;
    }
    const std::uint8_t generation = fillGeneration;
    auto fillable = [&](int i) { return pixels[i] != border && fillStamps[i] != generation; };
    // One seed per run of fillable pixels of row `ny` within from..to.
    auto seedRuns = [&](int ny, int from, int to, int parentY, int parentLeft, int parentRight) {
        const int row = ny * WIDTH;
        int px = from;
        while (px <= to) {
            while (px <= to && !fillable(row + px)) ++px;
            if (px > to) break;
            fillSeeds.push_back({px, ny, parentY, parentLeft, parentRight});
            while (px <= to && fillable(row + px)) ++px;
        }
    };

    fillSeeds.clear();
    const int startX = static_cast<int>(seedX), startY = static_cast<int>(seedY);
    fillSeeds.push_back({startX, startY, startY, 1, 0});
    while (!fillSeeds.empty()) {
        const FillSeed seed = fillSeeds.back();
        fillSeeds.pop_back();
        const int row = seed.y * WIDTH;
        if (!fillable(row + seed.x)) continue;
        int left = seed.x, right = seed.x;
        while (left > box.left && fillable(row + left - 1)) --left;
        while (right < box.right && fillable(row + right + 1)) ++right;
        std::fill(pixels.begin() + row + left, pixels.begin() + row + right + 1, state.fillColour);
        std::fill(fillStamps.begin() + row + left, fillStamps.begin() + row + right + 1, generation);
        for (const int ny : {seed.y - 1, seed.y + 1}) {
            if (ny < box.top || ny > box.bottom) continue;
            if (ny != seed.parentY) {
                seedRuns(ny, left, right, seed.y, left, right);
            } else {
                // The parent's own span is filled already.
                seedRuns(ny, left, std::min(right, seed.parentLeft - 1), seed.y, left, right);
                seedRuns(ny, std::max(left, seed.parentRight + 1), right, seed.y, left, right);
            }
        }
    }
}

void Canvas::drawGlyph(int cellX, int cellY, const GlyphMask& mask) {
    // The mask's pixels that lie in its cell, the viewport and the canvas.
    const ClipBox view = clipBox(state.viewPort);
    const std::int64_t cellLeft = std::int64_t{cellX} + state.viewPort.x1;
    const std::int64_t cellTop = std::int64_t{cellY} + state.viewPort.y1;
    const int n = state.textSize;
    const std::int64_t maskLeft = cellLeft + mask.left, maskTop = cellTop + mask.top;
    const std::int64_t x0 = std::max({maskLeft, cellLeft, std::int64_t{view.left}});
    const std::int64_t x1 = std::min({maskLeft + mask.width - 1, cellLeft + 4 * n - 1, std::int64_t{view.right}});
    const std::int64_t y0 = std::max({maskTop, cellTop, std::int64_t{view.top}});
    const std::int64_t y1 = std::min({maskTop + mask.height - 1, cellTop + 8 * n - 1, std::int64_t{view.bottom}});
    const std::uint8_t colour = state.colour;
    for (std::int64_t y = y0; y <= y1; ++y) {
        const std::uint8_t* bits = mask.rows + (y - maskTop) * mask.rowBytes();
        std::uint8_t* row = pixels.data() + y * WIDTH;
        for (std::int64_t x = x0; x <= x1; ++x) {
            const std::int64_t column = x - maskLeft;
            if ((bits[column >> 3] & (0x80 >> (column & 7))) != 0) row[x] = colour;
        }
    }
}

}  // namespace platform
