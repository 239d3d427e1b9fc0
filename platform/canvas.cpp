// The drawing operations on the 640 x 480 canvas: viewport, clearing, lines
// (solid, dotted, 3 pixels thick), rectangles, flood fill, the glyph blit and
// text.
//
// A line's pixels are defined by a closed formula along its major axis, so a
// line can be clipped to the window before it is walked: only the steps whose
// major coordinate lies inside the window are visited. The formula places the
// first of them; from there the walk carries its pixel and dotted phase from
// step to step, the same as in a walk from the first end point.
#include "canvas.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "glyphs.h"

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
    if (a >= 0 && a < b) return 0;  // a line starting in the box: no division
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
}

void Canvas::clearViewPort() {
    const ClipBox box = viewPortBox(state.viewPort);
    if (!box.empty() && box.left == 0 && box.right == WIDTH - 1) {
        // Whole rows lie one after the other: one block.
        std::fill(pixels.begin() + box.top * WIDTH, pixels.begin() + (box.bottom + 1) * WIDTH, state.background);
    } else if (!box.empty()) {
        for (int y = box.top; y <= box.bottom; ++y)
            std::fill_n(pixels.begin() + y * WIDTH + box.left, box.right - box.left + 1, state.background);
    }
}

namespace {

// The walk of a line along its major axis (the axis in which it is longer),
// from its first step inside the box to its last. Each step's pixel is the
// one nearest the exact line: minor = loMinor + floor(numerator / (2 run))
// with numerator = 2 (major - loMajor) rise + run, so an exact half goes to
// the larger minor coordinate. The quotient and remainder are found once for
// the first step and carried from step to step; |rise| <= run keeps each
// carry to one. The pixel is carried along as an index into the canvas (used
// only for pixels inside the box), and the dotted phase, the distance from
// the first end point modulo the period, with it.
struct LineWalk {
    std::int64_t major, last;
    std::int64_t minor, remainder, denominator, increment;
    std::int64_t index, majorStride, minorStride;
    int phase;
    bool phaseGrows;  // whether the first end point is where the walk starts

    void step() {
        ++major;
        index += majorStride;
        remainder += increment;
        if (remainder >= denominator) {
            ++minor;
            remainder -= denominator;
            index += minorStride;
        } else if (remainder < 0) {
            --minor;
            remainder += denominator;
            index -= minorStride;
        }
    }
    bool dotOn() const { return phase < DOT_ON; }
    void advancePhase() {
        if (phaseGrows)
            phase = phase == DOT_PERIOD - 1 ? 0 : phase + 1;
        else
            phase = phase == 0 ? DOT_PERIOD - 1 : phase - 1;
    }
    // How far the first step lies into a dot-and-gap period as the walk
    // meets them: a dot's steps come first (0 .. DOT_ON - 1), then the gap's.
    int placeInPeriod() const { return phaseGrows ? phase : (DOT_ON - 1 - phase + DOT_PERIOD) % DOT_PERIOD; }
};

using Pixels = Canvas::Pixels;

// The pixel at a walk's index, which is 64-bit and already inside the picture.
std::uint8_t& pixelAt(Pixels& pixels, std::int64_t index) { return pixels[static_cast<std::size_t>(index)]; }

// A thin line along an axis (the frames and the grids): its minor coordinate
// stays. A dotted one is drawn dot by dot, each period's dot from its first
// step that lies in the walk.
void walkAxis(Pixels& pixels, const LineWalk& walk, bool dotted, std::uint8_t colour) {
    const std::int64_t stride = walk.majorStride;
    if (!dotted) {
        if (stride == 1) {
            std::fill_n(pixels.begin() + walk.index, walk.last - walk.major + 1, colour);
        } else {
            for (std::int64_t major = walk.major, index = walk.index; major <= walk.last; ++major, index += stride)
                pixelAt(pixels, index) = colour;
        }
        return;
    }
    const int place = walk.placeInPeriod();
    for (std::int64_t start = walk.major - place; start <= walk.last; start += DOT_PERIOD) {
        const std::int64_t first = std::max(start, walk.major), end = std::min(start + DOT_ON - 1, walk.last);
        for (std::int64_t major = first; major <= end; ++major)
            pixelAt(pixels, walk.index + (major - walk.major) * stride) = colour;
    }
}

// A thin line: the walk keeps its steps inside the box along it; when the
// line may leave the box across it (`Clipped`), the steps outside are passed
// over.
template <bool Clipped>
void walkThin(Pixels& pixels, LineWalk walk, bool dotted, std::uint8_t colour, std::int64_t minorMin,
              std::int64_t minorMax) {
    for (;;) {
        const bool inside = !Clipped || (walk.minor >= minorMin && walk.minor <= minorMax);
        if ((!dotted || walk.dotOn()) && inside) pixelAt(pixels, walk.index) = colour;
        if (walk.major == walk.last) break;
        walk.step();
        if (dotted) walk.advancePhase();
    }
}

// A thick line is a plus of radius 1 stamped on every pixel of its centre
// line: 3 pixels across, with round ends. Each step's plus is its three
// pixels across the line and one on either side along it; as the centre
// moves by at most one pixel across per step, those two lie in the next and
// the previous step's three, so only the two ends need theirs. A `Clipped`
// walk runs one step beyond the box on either side, for the ends, and passes
// over the pixels outside the box.
template <bool Clipped>
void walkThick(Pixels& pixels, LineWalk walk, std::uint8_t colour, std::int64_t majorMin, std::int64_t majorMax,
               std::int64_t minorMin, std::int64_t minorMax) {
    for (;;) {
        if (!Clipped || (walk.minor > minorMin && walk.minor < minorMax && walk.major >= majorMin &&
                         walk.major <= majorMax)) {
            pixelAt(pixels, walk.index - walk.minorStride) = colour;
            pixelAt(pixels, walk.index) = colour;
            pixelAt(pixels, walk.index + walk.minorStride) = colour;
        } else if (walk.major >= majorMin && walk.major <= majorMax) {
            for (std::int64_t across = -1; across <= 1; ++across) {
                if (walk.minor + across >= minorMin && walk.minor + across <= minorMax)
                    pixelAt(pixels, walk.index + across * walk.minorStride) = colour;
            }
        }
        if (walk.major == walk.last) break;
        walk.step();
    }
}

}  // namespace

void Canvas::line(int x1, int y1, int x2, int y2) {
    const ClipBox box = clipBox(state.viewPort);
    if (box.empty()) return;
    const bool thick = state.thickness == 3;
    const bool dotted = !thick && state.lineStyle == 1;
    const std::uint8_t colour = state.colour;

    // End points in canvas coordinates, then as (major, minor) pairs.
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

    // The box in (major, minor) terms; a thick line's walk reaches one
    // further on every side.
    const std::int64_t majorMin = xMajor ? box.left : box.top, majorMax = xMajor ? box.right : box.bottom;
    const std::int64_t minorMin = xMajor ? box.top : box.left, minorMax = xMajor ? box.bottom : box.right;
    const int margin = thick ? 1 : 0;
    const std::int64_t from = std::max(loMajor, majorMin - margin), to = std::min(hiMajor, majorMax + margin);
    if (from > to) return;

    LineWalk walk{};
    walk.major = from;
    walk.last = to;
    walk.minor = loMinor;
    walk.denominator = 2 * run;
    walk.increment = 2 * rise;
    if (run > 0) {
        const std::int64_t numerator = 2 * (from - loMajor) * rise + run;
        const std::int64_t quotient = floorDiv(numerator, walk.denominator);
        walk.minor += quotient;
        walk.remainder = numerator - quotient * walk.denominator;
    }
    walk.majorStride = xMajor ? 1 : WIDTH;
    walk.minorStride = xMajor ? WIDTH : 1;
    walk.index = from * walk.majorStride + walk.minor * walk.minorStride;
    walk.phaseGrows = firstMajor == loMajor;
    walk.phase = static_cast<int>(std::llabs(from - firstMajor) % DOT_PERIOD);

    if (!thick && rise == 0) {
        if (walk.minor >= minorMin && walk.minor <= minorMax) walkAxis(pixels, walk, dotted, colour);
        return;
    }
    // Lines wholly inside the box (a thick one with its width) need no test
    // per step.
    const std::int64_t lowMinor = std::min(loMinor, hiMinor), highMinor = std::max(loMinor, hiMinor);
    if (!thick) {
        if (lowMinor >= minorMin && highMinor <= minorMax)
            walkThin<false>(pixels, walk, dotted, colour, minorMin, minorMax);
        else
            walkThin<true>(pixels, walk, dotted, colour, minorMin, minorMax);
        return;
    }
    if (loMajor >= majorMin && hiMajor <= majorMax && lowMinor > minorMin && highMinor < minorMax)
        walkThick<false>(pixels, walk, colour, majorMin, majorMax, minorMin, minorMax);
    else
        walkThick<true>(pixels, walk, colour, majorMin, majorMax, minorMin, minorMax);
    auto plotEnd = [&](std::int64_t major, std::int64_t minor) {
        const std::int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
        if (box.contains(x, y)) pixelAt(pixels, y * WIDTH + x) = colour;
    };
    plotEnd(loMajor - 1, loMinor);
    plotEnd(hiMajor + 1, hiMinor);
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
// The canvas holds palette indices 0..15 only. While a fill runs, the pixels
// it has filled hold this value instead of the fill colour, so that a fill
// colour equal to the region's colour (or the border's) still ends; the
// fill needs no picture-sized scratch of its own.
constexpr std::uint8_t FILLING = 0xFF;

// A run to fill, found next to the span of an already filled parent row:
// x .. runRight were fillable when it was found.
struct FillSeed {
    int x, runRight, y;
    int parentY, parentLeft, parentRight;
};
// A filled run of row y, left .. right.
struct FilledSpan {
    int y, left, right;
};
// Kept between fills: they grow during the first fills to what the largest
// fill so far needed, and later fills of that size allocate nothing.
std::vector<FillSeed> fillSeeds;
std::vector<FilledSpan> filledSpans;
}  // namespace

void Canvas::floodFill(int x, int y, std::uint8_t border) {
    const ClipBox box = clipBox(state.viewPort);
    const std::int64_t seedX = std::int64_t{x} + state.viewPort.x1, seedY = std::int64_t{y} + state.viewPort.y1;
    if (box.empty() || !box.contains(seedX, seedY)) return;

    auto fillable = [&](int i) { return pixels[i] != border && pixels[i] != FILLING; };
    // The first pixel of from..to (canvas indices) that stops a fill, the
    // border colour or one filled already, or to + 1: the rest of a run,
    // found by two byte searches instead of a test per pixel.
    auto endOfRun = [&](int from, int to) {
        const std::size_t length = to - from + 1;
        const std::uint8_t* start = pixels.data() + from;
        const auto* atBorder = static_cast<const std::uint8_t*>(std::memchr(start, border, length));
        const std::size_t beforeBorder = atBorder == nullptr ? length : atBorder - start;
        const auto* atFilled = static_cast<const std::uint8_t*>(std::memchr(start, FILLING, beforeBorder));
        return from + static_cast<int>(atFilled == nullptr ? beforeBorder : atFilled - start);
    };
    // One seed per run of fillable pixels of row `ny` within from..to.
    auto seedRuns = [&](int ny, int from, int to, int parentY, int parentLeft, int parentRight) {
        const int row = ny * WIDTH;
        int px = from;
        while (px <= to) {
            while (px <= to && !fillable(row + px)) ++px;
            if (px > to) break;
            const int start = px;
            px = endOfRun(row + px, row + to) - row;
            fillSeeds.push_back({start, px - 1, ny, parentY, parentLeft, parentRight});
        }
    };

    fillSeeds.clear();
    filledSpans.clear();
    const int startX = static_cast<int>(seedX), startY = static_cast<int>(seedY);
    fillSeeds.push_back({startX, startX, startY, startY, 1, 0});
    while (!fillSeeds.empty()) {
        const FillSeed seed = fillSeeds.back();
        fillSeeds.pop_back();
        const int row = seed.y * WIDTH;
        // Pixels only ever stop being fillable, and each fill takes a whole
        // run: when the seed's first pixel is still fillable, so is its run.
        if (!fillable(row + seed.x)) continue;
        int left = seed.x, right = seed.runRight;
        while (left > box.left && fillable(row + left - 1)) --left;
        if (right < box.right) right = endOfRun(row + right + 1, row + box.right) - row - 1;
        std::fill(pixels.begin() + row + left, pixels.begin() + row + right + 1, FILLING);
        filledSpans.push_back({seed.y, left, right});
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
    // The marked pixels take the fill colour.
    for (const FilledSpan& span : filledSpans) {
        const auto row = pixels.begin() + span.y * WIDTH;
        std::fill(row + span.left, row + span.right + 1, state.fillColour);
    }
}

namespace {

// Each byte of a mask row as a blend mask for the eight pixels it covers:
// 0xFF where the bit is 1, the top bit's byte first in memory.
constexpr std::array<std::uint64_t, 256> BYTE_SPREAD = [] {
    constexpr bool littleEndian = std::endian::native == std::endian::little;
    std::array<std::uint64_t, 256> table{};
    for (unsigned value = 0; value < 256; ++value) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            const unsigned shift = 8 * (littleEndian ? bit : 7 - bit);
            if ((value & (0x80u >> bit)) != 0) table[value] |= std::uint64_t{0xFF} << shift;
        }
    }
    return table;
}();

// The eight mask bits from `column` on in a row of `rowBytes` bytes, the
// first in the top bit; the bits beyond the row are 0.
unsigned eightBits(const std::uint8_t* bits, int rowBytes, int column) {
    const int index = column >> 3, shift = column & 7;
    unsigned pair = unsigned{bits[index]} << 8;
    if (shift != 0 && index + 1 < rowBytes) pair |= bits[index + 1];
    return (pair << shift >> 8) & 0xFFu;
}

// Sets the eight pixels from `window` on whose byte in `lit` is 0xFF to the
// colour spread over `fill`, as one 8-byte read and write.
void blend(std::uint8_t* window, std::uint64_t lit, std::uint64_t fill) {
    std::uint64_t old;
    std::memcpy(&old, window, sizeof old);
    old = (old & ~lit) | (fill & lit);
    std::memcpy(window, &old, sizeof old);
}

// Sets the pixels x .. x + 7 of a row whose bit in `eight` is 1 (the top bit
// for x). Near the row's end the window moves left, to end with the row; the
// bits it then loses are of pixels off the canvas, which are 0.
void blendEight(std::uint8_t* row, int x, unsigned eight, std::uint64_t fill) {
    const int beyond = std::max(0, x - (WIDTH - 8));
    blend(row + (x - beyond), BYTE_SPREAD[eight >> beyond], fill);
}

// What the glyphs of one text share: the box that clips them, the size of
// their cells and the colour spread over eight bytes.
struct GlyphFrame {
    ClipBox view;
    std::int64_t cellWidth, cellHeight;
    std::uint64_t fill;
};

GlyphFrame glyphFrame(const DrawState& state) {
    const std::int64_t n = state.textSize;
    return {clipBox(state.viewPort), 4 * n, 8 * n, 0x0101010101010101u * state.colour};
}

// Sets the mask's pixels that are 1 and lie in its cell, whose top-left
// corner is at (cellLeft, cellTop) on the canvas, and in the clip box.
// Inlined into the text loop, the mask's fields stay in registers there.
[[gnu::always_inline]] inline void blitGlyph(Pixels& pixels, const GlyphFrame& frame, std::int64_t cellLeft,
                                             std::int64_t cellTop, const GlyphMask& mask) {
    const ClipBox& view = frame.view;
    const std::int64_t maskLeft = cellLeft + mask.left, maskTop = cellTop + mask.top;
    const std::int64_t left = std::max({maskLeft, cellLeft, std::int64_t{view.left}});
    const std::int64_t right =
        std::min({maskLeft + mask.width - 1, cellLeft + frame.cellWidth - 1, std::int64_t{view.right}});
    const std::int64_t top = std::max({maskTop, cellTop, std::int64_t{view.top}});
    const std::int64_t bottom =
        std::min({maskTop + mask.height - 1, cellTop + frame.cellHeight - 1, std::int64_t{view.bottom}});
    if (left > right || top > bottom) return;

    // Now all on the canvas: the span of each row, and where it starts in the
    // mask, fit an int.
    const int x0 = static_cast<int>(left), span = static_cast<int>(right - left + 1);
    const int firstColumn = static_cast<int>(left - maskLeft);
    const int rowBytes = mask.rowBytes();
    const std::uint8_t* bits = mask.rows + static_cast<std::ptrdiff_t>(top - maskTop) * rowBytes;
    const std::uint64_t fill = frame.fill;
    const int firstRow = static_cast<int>(top), lastRow = static_cast<int>(bottom);
    if (span <= 8 && (firstColumn & 7) == 0 && x0 <= WIDTH - 8) {
        // The common case of small text: each row's pixels are the leading
        // bits of one mask byte, set by one look-up and one 8-byte blend.
        const unsigned keep = 0xFF00u >> span;
        bits += firstColumn >> 3;
        for (int y = firstRow; y <= lastRow; ++y, bits += rowBytes)
            blend(pixels.data() + y * WIDTH + x0, BYTE_SPREAD[*bits & keep & 0xFFu], fill);
        return;
    }
    for (int y = firstRow; y <= lastRow; ++y, bits += rowBytes) {
        std::uint8_t* row = pixels.data() + y * WIDTH;
        for (int done = 0; done < span; done += 8) {
            unsigned eight = eightBits(bits, rowBytes, firstColumn + done);
            if (span - done < 8) eight &= 0xFF00u >> (span - done);
            blendEight(row, x0 + done, eight, fill);
        }
    }
}

}  // namespace

void Canvas::drawGlyph(int cellX, int cellY, const GlyphMask& mask) {
    blitGlyph(pixels, glyphFrame(state), std::int64_t{cellX} + state.viewPort.x1,
              std::int64_t{cellY} + state.viewPort.y1, mask);
}

void Canvas::drawText(int x, int y, std::string_view text) {
    // The frame and the size's glyphs once for the whole text.
    const GlyphFrame frame = glyphFrame(state);
    const auto& glyphs = glyphsOfSize(state.textSize);
    std::int64_t cellLeft = std::int64_t{x} + state.viewPort.x1;
    const std::int64_t cellTop = std::int64_t{y} + state.viewPort.y1;
    for (const char c : text) {
        blitGlyph(pixels, frame, cellLeft, cellTop, maskOf(glyphs[static_cast<std::uint8_t>(c)]));
        cellLeft += frame.cellWidth;
    }
}

}  // namespace platform
