// The canvas rasterizer: lines, dotted and thick lines, rectangles, flood
// fill, viewport and clipping, each case a small expected picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "canvas.h"
#include "pixel_art.h"

using platform::Canvas;
using testing_support::matchesArt;
using testing_support::PixelArt;
using testing_support::samePixels;

namespace {

using testing_support::UNTOUCHED;  // what every pixel holds before a case draws

void dotted(Canvas& c) { c.state.lineStyle = 1; }
void thick(Canvas& c) { c.state.thickness = 3; }

const std::vector<testing_support::ArtCase> rasterCases = {
    {"shallow line lights both end points",
     [](Canvas& c) { c.line(1, 1, 7, 3); },
     {0, 0, {"........",
             ".FF.....",
             "...FFF..",
             "......FF"}}},
    {"steep line lights both end points",
     [](Canvas& c) { c.line(2, 0, 4, 6); },
     {0, 0, {"..F..",
             "..F..",
             "...F.",
             "...F.",
             "...F.",
             "....F",
             "....F"}}},
    {"line with an exact half step",
     [](Canvas& c) { c.line(0, 0, 4, 1); },
     {0, 0, {"FF...",
             "..FFF"}}},
    {"reversed line with an exact half step lights the same pixels",
     [](Canvas& c) { c.line(4, 1, 0, 0); },
     {0, 0, {"FF...",
             "..FFF"}}},
    {"line of one point",
     [](Canvas& c) { c.line(3, 2, 3, 2); },
     {0, 0, {"....",
             "....",
             "...F"}}},
    {"line in the drawing colour",
     [](Canvas& c) { c.state.colour = 4; c.line(0, 0, 3, 0); },
     {0, 0, {"4444"}}},
    {"dotted line: three on, three off, gaps unchanged",
     [](Canvas& c) { dotted(c); c.line(0, 0, 13, 0); },
     {0, 0, {"FFF...FFF...FF"}}},
    {"dotted phase starts at the first end point",
     [](Canvas& c) { dotted(c); c.line(13, 0, 0, 0); },
     {0, 0, {"FF...FFF...FFF"}}},
    {"dotted steep line",
     [](Canvas& c) { dotted(c); c.line(0, 0, 0, 7); },
     {0, 0, {"F", "F", "F", ".", ".", ".", "F", "F"}}},
    {"thick horizontal line is 3 wide with round ends",
     [](Canvas& c) { thick(c); c.line(2, 2, 6, 2); },
     {0, 0, {".........",
             "..FFFFF..",
             ".FFFFFFF.",
             "..FFFFF.."}}},
    {"thick dotted line is solid",
     [](Canvas& c) { thick(c); dotted(c); c.line(2, 2, 6, 2); },
     {0, 0, {".........",
             "..FFFFF..",
             ".FFFFFFF.",
             "..FFFFF.."}}},
    {"thick vertical line",
     [](Canvas& c) { thick(c); c.line(2, 1, 2, 4); },
     {0, 0, {"..F..",
             ".FFF.",
             ".FFF.",
             ".FFF.",
             ".FFF.",
             "..F.."}}},
    {"thin rectangle sets exactly its outline",
     [](Canvas& c) { c.rectangle(1, 1, 5, 4); },
     {0, 0, {".......",
             ".FFFFF.",
             ".F...F.",
             ".F...F.",
             ".FFFFF.",
             "......."}}},
    {"rectangle with x1 > x2 draws nothing",
     [](Canvas& c) { c.rectangle(5, 1, 1, 4); },
     {0, 0, {}}},
    {"rectangle with y1 > y2 draws nothing",
     [](Canvas& c) { c.rectangle(1, 4, 5, 1); },
     {0, 0, {}}},
    {"rectangle one pixel wide is a line",
     [](Canvas& c) { c.rectangle(2, 1, 2, 3); },
     {0, 0, {"...",
             "..F",
             "..F",
             "..F"}}},
    {"dotted rectangle lights all four corners",
     [](Canvas& c) { dotted(c); c.rectangle(0, 0, 7, 4); },
     {0, 0, {"FFF...FF",
             ".......F",
             "F......F",
             "F.......",
             "FF...FFF"}}},
    {"fill inside a rectangle stops at the outline",
     [](Canvas& c) { c.rectangle(1, 1, 5, 4); c.state.fillColour = 4; c.floodFill(3, 2, 15); },
     {0, 0, {".......",
             ".FFFFF.",
             ".F444F.",
             ".F444F.",
             ".FFFFF.",
             "......."}}},
    {"fill seeded on the border colour changes nothing",
     [](Canvas& c) { c.rectangle(1, 1, 5, 4); c.state.fillColour = 4; c.floodFill(1, 1, 15); },
     {0, 0, {".......",
             ".FFFFF.",
             ".F...F.",
             ".F...F.",
             ".FFFFF.",
             "......."}}},
    {"fill in the region's own colour ends and changes nothing",
     [](Canvas& c) { c.rectangle(1, 1, 5, 4); c.state.fillColour = UNTOUCHED; c.floodFill(3, 2, 15); },
     {0, 0, {".......",
             ".FFFFF.",
             ".F...F.",
             ".F...F.",
             ".FFFFF.",
             "......."}}},
    {"fill in the border colour ends",
     [](Canvas& c) { c.rectangle(1, 1, 5, 4); c.state.fillColour = 15; c.floodFill(3, 2, 15); },
     {0, 0, {".......",
             ".FFFFF.",
             ".FFFFF.",
             ".FFFFF.",
             ".FFFFF.",
             "......."}}},
    {"fill does not pass a diagonal and stays in the viewport",
     [](Canvas& c) {
         c.setViewPort(0, 0, 5, 5, true);
         c.line(0, 5, 5, 0);
         c.state.fillColour = 4;
         c.floodFill(0, 0, 15);
     },
     {0, 0, {"44444F",
             "4444F.",
             "444F..",
             "44F...",
             "4F....",
             "F....."}}},
    {"fill seeded outside the viewport changes nothing",
     [](Canvas& c) { c.setViewPort(2, 2, 5, 5, true); c.state.fillColour = 4; c.floodFill(-1, 0, 15); },
     {0, 0, {}}},
    {"fill around a hole reaches the far side",
     [](Canvas& c) {
         c.rectangle(0, 0, 6, 4);
         c.rectangle(2, 1, 3, 2);  // an obstacle the fill must go round
         c.state.fillColour = 4;
         c.floodFill(1, 1, 15);
     },
     {0, 0, {"FFFFFFF",
             "F4FF44F",
             "F4FF44F",
             "F44444F",
             "FFFFFFF"}}},
    {"drawing is relative to the viewport and clipped to it",
     [](Canvas& c) {
         c.setViewPort(2, 1, 6, 4, true);
         c.line(0, 0, 0, 0);
         c.line(-3, 1, 10, 1);
         c.line(2, -5, 2, 20);
     },
     {0, 0, {"........",
             "..F.F...",
             "..FFFFF.",
             "....F...",
             "....F...",
             "........"}}},
    {"viewport without clipping draws beyond it",
     [](Canvas& c) { c.setViewPort(2, 1, 6, 4, false); c.line(-2, 0, 8, 0); },
     {0, 0, {"...........",
             "FFFFFFFFFFF"}}},
    {"clear viewport fills it with the background colour",
     [](Canvas& c) { c.state.background = 1; c.setViewPort(2, 1, 5, 3, true); c.clearViewPort(); },
     {0, 0, {"......",
             "..1111",
             "..1111",
             "..1111",
             "......"}}},
    {"thick line is clipped at the viewport edge",
     [](Canvas& c) { c.setViewPort(1, 1, 5, 5, true); thick(c); c.line(0, 2, 2, 2); },
     {0, 0, {".......",
             ".......",
             ".FFF...",
             ".FFFF..",
             ".FFF..."}}},
    {"lines at the canvas edge and beyond",
     [](Canvas& c) { c.line(32767, 0, 636, 0); c.line(639, -32768, 639, 2); },
     {636, 0, {"FFFF", "...F", "...F"}}},
};

class RasterCaseTest : public ::testing::TestWithParam<testing_support::ArtCase> {};

TEST_P(RasterCaseTest, DrawsExactlyTheExpectedPixels) { EXPECT_TRUE(testing_support::drawsArt(GetParam())); }

INSTANTIATE_TEST_SUITE_P(Canvas, RasterCaseTest, ::testing::ValuesIn(rasterCases), testing_support::artCaseName);

TEST(CanvasReset, ClearsPixelsAndRestoresTheStartState) {
    Canvas canvas;
    canvas.pixels.fill(9);
    canvas.state.colour = 4;
    canvas.state.lineStyle = 1;
    canvas.state.thickness = 3;
    canvas.state.textSize = 2;
    canvas.state.viewPort = {10, 10, 20, 20, false};
    canvas.reset();
    for (const auto p : canvas.pixels) ASSERT_EQ(p, 0);
    EXPECT_EQ(canvas.state.colour, 15);
    EXPECT_EQ(canvas.state.background, 0);
    EXPECT_EQ(canvas.state.fillColour, 15);
    EXPECT_EQ(canvas.state.lineStyle, 0);
    EXPECT_EQ(canvas.state.thickness, 1);
    EXPECT_EQ(canvas.state.textSize, 1);
    const platform::ViewPort& vp = canvas.state.viewPort;
    EXPECT_TRUE(vp.x1 == 0 && vp.y1 == 0 && vp.x2 == 639 && vp.y2 == 479 && vp.clip);
}

TEST(CanvasViewPort, AViewPortOutsideTheWindowOrInsideOutIsRefused) {
    for (const auto& [x1, y1, x2, y2] : std::vector<std::array<int, 4>>{
             {-1, 0, 10, 10}, {0, 0, 640, 10}, {0, 0, 10, 480}, {10, 0, 9, 10}, {0, 10, 10, 9}}) {
        Canvas canvas;
        canvas.reset();
        canvas.setViewPort(x1, y1, x2, y2, true);
        const platform::ViewPort& vp = canvas.state.viewPort;
        EXPECT_TRUE(vp.x1 == 0 && vp.y1 == 0 && vp.x2 == 639 && vp.y2 == 479)
            << x1 << "," << y1 << "," << x2 << "," << y2;
        canvas.clearViewPort();  // must stay inside the canvas
    }
}

TEST(CanvasFill, FillsTheWholeScreen) {
    Canvas canvas;
    canvas.reset();
    canvas.state.fillColour = 4;
    canvas.floodFill(320, 240, 15);
    for (std::size_t i = 0; i < canvas.pixels.size(); ++i) ASSERT_EQ(canvas.pixels[i], 4) << "pixel " << i;
}

// Random mazes of border pixels in a viewport, each filled from a random
// seed in a random colour (the border's and the region's own included): the
// filled pixels are exactly those a plain search over the four neighbours
// reaches from the seed without crossing the border colour.
TEST(CanvasFill, FillsExactlyTheRegionAPlainSearchReaches) {
    constexpr int LEFT = 300, TOP = 200, W = 40, H = 30;
    constexpr std::uint8_t BORDER = 15;
    std::uint32_t random = 12345;
    auto next = [&random](std::uint32_t below) {
        random = random * 1664525u + 1013904223u;
        return (random >> 8) % below;
    };
    Canvas canvas;
    for (int maze = 0; maze < 300; ++maze) {
        canvas.reset();
        // The viewport and a ring of pixels around it, which the fill must not touch.
        for (int y = TOP - 1; y <= TOP + H; ++y)
            for (int x = LEFT - 1; x <= LEFT + W; ++x)
                canvas.pixels[y * platform::WIDTH + x] = next(4) == 0 ? BORDER : static_cast<std::uint8_t>(next(3));
        canvas.setViewPort(LEFT, TOP, LEFT + W - 1, TOP + H - 1, true);
        const int seedX = static_cast<int>(next(W)), seedY = static_cast<int>(next(H));
        canvas.state.fillColour = static_cast<std::uint8_t>(next(2) == 0 ? next(3) : BORDER);

        Canvas::Pixels expected = canvas.pixels;
        std::vector<bool> reached(W * H, false);
        std::vector<std::pair<int, int>> open;
        if (canvas.at(LEFT + seedX, TOP + seedY) != BORDER) open.push_back({seedX, seedY});
        while (!open.empty()) {
            const auto [x, y] = open.back();
            open.pop_back();
            if (x < 0 || x >= W || y < 0 || y >= H || reached[y * W + x]) continue;
            if (canvas.at(LEFT + x, TOP + y) == BORDER) continue;
            reached[y * W + x] = true;
            expected[(TOP + y) * platform::WIDTH + LEFT + x] = canvas.state.fillColour;
            open.insert(open.end(), {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}});
        }

        canvas.floodFill(seedX, seedY, BORDER);
        ASSERT_TRUE(samePixels(canvas.pixels, expected, "fill_maze_" + std::to_string(maze)));
    }
}

// A plain walk over every step of a line from its first end point, plotting
// only what falls in the window: the picture a clipped line must give. The
// pixel of each step is the one nearest the exact line, an exact half going
// to the larger coordinate, found by carrying the exact remainder along.
// `paint` gets the canvas coordinates of each pixel set.
template <class Paint>
void walkReferenceLine(const platform::DrawState& state, long x1, long y1, long x2, long y2, Paint paint) {
    const platform::ViewPort& vp = state.viewPort;
    x1 += vp.x1, x2 += vp.x1, y1 += vp.y1, y2 += vp.y1;
    auto plot = [&](long x, long y) {
        const bool inView = !vp.clip || (x >= vp.x1 && x <= vp.x2 && y >= vp.y1 && y <= vp.y2);
        if (inView && x >= 0 && x < platform::WIDTH && y >= 0 && y < platform::HEIGHT) paint(x, y);
    };
    const bool xMajor = std::labs(x2 - x1) >= std::labs(y2 - y1);
    // Walk from the end with the smaller major coordinate; count the dotted
    // phase from (x1, y1).
    long m0 = xMajor ? x1 : y1, n0 = xMajor ? y1 : x1, m1 = xMajor ? x2 : y2, n1 = xMajor ? y2 : x2;
    const long firstMajor = m0;
    if (m1 < m0) std::swap(m0, m1), std::swap(n0, n1);
    const long run = m1 - m0, rise = n1 - n0;
    long n = n0, remainder = 0;  // exact minor = n + remainder / run
    for (long m = m0; m <= m1; ++m) {
        const bool on = state.thickness == 3 || state.lineStyle == 0 || std::labs(m - firstMajor) % 6 < 3;
        if (on) {
            const long x = xMajor ? m : n, y = xMajor ? n : m;
            plot(x, y);
            if (state.thickness == 3) plot(x - 1, y), plot(x + 1, y), plot(x, y - 1), plot(x, y + 1);
        }
        remainder += rise;
        while (2 * remainder >= run && run > 0) ++n, remainder -= run;
        while (2 * remainder < -run && run > 0) --n, remainder += run;
    }
}

Canvas::Pixels referenceLine(const platform::DrawState& state, long x1, long y1, long x2, long y2) {
    Canvas::Pixels out{};
    out.fill(UNTOUCHED);
    walkReferenceLine(state, x1, y1, x2, y2, [&](long x, long y) { out[y * platform::WIDTH + x] = state.colour; });
    return out;
}

TEST(CanvasClipping, FarAwayEndPointsLightTheSamePixelsAsAFullWalk) {
    struct FarLine {
        int x1, y1, x2, y2;
    };
    const std::vector<FarLine> lines = {
        {0, -30000, 639, 30000},     {-32768, -32768, 32767, 32767}, {32767, 479, -32768, 0},
        {-20000, 100, 20000, 300},   {300, 32767, 301, -32768},      {-32768, 32767, 32767, -32768},
        {-1000, -1000, 5000, 700},   {12345, -6789, -321, 400},      {-32768, 240, 32767, 240},
        {100, -32768, 100, 32767},   {-5, 3, 700, 470},              {-32768, 0, 1000, 479},
    };
    struct Style {
        int lineStyle, thickness;
        platform::ViewPort viewPort;
    };
    const std::vector<Style> styles = {
        {0, 1, {}}, {1, 1, {}}, {0, 3, {}}, {1, 1, {100, 50, 400, 300, true}}, {0, 3, {600, 440, 639, 479, true}},
    };
    for (const Style& style : styles) {
        for (const FarLine& l : lines) {
            Canvas canvas;
            canvas.reset();
            canvas.pixels.fill(UNTOUCHED);
            canvas.state.lineStyle = style.lineStyle;
            canvas.state.thickness = style.thickness;
            canvas.state.viewPort = style.viewPort;
            canvas.line(l.x1, l.y1, l.x2, l.y2);
            const std::string name = "far_line_" + std::to_string(l.x1) + "_" + std::to_string(l.y1) + "_" +
                                     std::to_string(l.x2) + "_" + std::to_string(l.y2) + "_style" +
                                     std::to_string(style.lineStyle) + "_thick" + std::to_string(style.thickness) +
                                     "_vp" + std::to_string(style.viewPort.x1);
            EXPECT_TRUE(samePixels(canvas.pixels, referenceLine(canvas.state, l.x1, l.y1, l.x2, l.y2), name));
        }
    }
}

// Every line from three start points to every end point up to 20 pixels away
// in each direction (every slope, both directions of walking), in the open,
// across the canvas's top-left and bottom-right corners and across a
// viewport's edges, in each line style: the same pixels as the plain walk.
TEST(CanvasLines, EveryShortLineLightsThePixelsOfThePlainWalk) {
    constexpr int REACH = 20, MARGIN = REACH + 2, SIDE = 2 * MARGIN + 1;
    struct Style {
        int lineStyle, thickness;
        platform::ViewPort viewPort;
    };
    const Style styles[] = {{0, 1, {}}, {1, 1, {}}, {0, 3, {}}, {1, 1, {200, 100, 215, 112, true}},
                            {0, 3, {200, 100, 215, 112, true}}};
    const std::pair<int, int> starts[] = {{320, 240}, {3, 2}, {636, 477}};
    Canvas canvas;
    canvas.reset();
    canvas.pixels.fill(UNTOUCHED);
    for (const Style& style : styles) {
        canvas.state.lineStyle = style.lineStyle;
        canvas.state.thickness = style.thickness;
        canvas.state.viewPort = style.viewPort;
        for (const auto& [startX, startY] : starts) {
            // Viewport-relative end points around the same canvas pixel.
            const int x1 = startX - style.viewPort.x1, y1 = startY - style.viewPort.y1;
            const int left = startX - MARGIN, top = startY - MARGIN;
            for (int dy = -REACH; dy <= REACH; ++dy) {
                for (int dx = -REACH; dx <= REACH; ++dx) {
                    std::array<std::uint8_t, SIDE * SIDE> expected;
                    expected.fill(UNTOUCHED);
                    walkReferenceLine(canvas.state, x1, y1, x1 + dx, y1 + dy, [&](long x, long y) {
                        expected[(y - top) * SIDE + (x - left)] = canvas.state.colour;
                    });
                    canvas.line(x1, y1, x1 + dx, y1 + dy);
                    for (int y = std::max(top, 0); y < std::min(top + SIDE, platform::HEIGHT); ++y) {
                        for (int x = std::max(left, 0); x < std::min(left + SIDE, platform::WIDTH); ++x) {
                            std::uint8_t& actual = canvas.pixels[y * platform::WIDTH + x];
                            ASSERT_EQ(actual, expected[(y - top) * SIDE + (x - left)])
                                << "line (" << x1 << ", " << y1 << ") - (" << x1 + dx << ", " << y1 + dy << "), style "
                                << style.lineStyle << ", thickness " << style.thickness << ", viewport at "
                                << style.viewPort.x1 << ": pixel (" << x << ", " << y << ")";
                            actual = UNTOUCHED;
                        }
                    }
                }
            }
        }
    }
}

}  // namespace
