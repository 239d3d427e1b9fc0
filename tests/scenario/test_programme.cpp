// The measurement programme chart (menu item 2), run through the whole
// program headless: bars, legend boxes, grid, fixed labels, the same picture
// in every language, and the one key that returns to the menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "static_chart_pixels.h"

namespace {

using namespace testing_support;
using namespace static_charts;

constexpr int ITEM = 2;

struct BarLayout {
    int top, right;
    std::uint8_t fill;
};

// Bars 1..12: top row (16 rows high), right end (all start at x = 19), fill.
constexpr std::array<BarLayout, 12> BARS = {{
    {72, 600, RED},
    {142, 325, RED},
    {182, 275, RED},
    {222, 225, RED},
    {262, 275, RED},
    {282, 225, RED},
    {302, 225, RED},
    {342, 325, RED},
    {362, 275, GREY},
    {402, 225, GREY},
    {422, 225, GREY},
    {442, 225, GREY},
}};

// The legend boxes (415, top)-(445, top + 8).
constexpr std::array<BarLayout, 2> LEGEND_BOXES = {{{426, 445, RED}, {446, 445, GREY}}};

// The decade lines x = 15 + 100 d end on the outlines of the bars they run
// between, so their first or last dot may lie on an outline.
bool onDecadeLine(int x) { return x % 100 == 15; }

class ProgrammeChart : public FamilyFolder {
protected:
    // The chart as shown in `language`, waiting for its key.
    static const Frame& chart(int language) {
        static std::array<Frame, 4> frames{};
        static std::array<bool, 4> done{};
        if (!done[language]) {
            const RunResult result = run(toMenuItem(ITEM, language));
            const std::size_t index = toMenuItem(ITEM, language).size();
            EXPECT_EQ(result.frames.size(), index + 1);
            if (result.frames.size() > index) frames[language] = result.frames[index];
            done[language] = true;
        }
        return frames[language];
    }
};

// Checks a box drawn with Rectangle(left, top, right, bottom) in Yellow and
// filled with `fill`: the outline (but for dots of decade lines ending on it),
// the first three rows inside right of x 63, which no text reaches (a bar's
// label starts 4 rows down; the cells of "QWD:" and "VMTR:" above bars 1 and
// 2 reach into them up to x 62), and that the inside holds only the fill and
// the yellow of the texts.
void expectFilledBox(const Frame& frame, int left, int top, int right, int bottom, std::uint8_t fill) {
    for (int y = top; y <= bottom; ++y) {
        EXPECT_EQ(pixel(frame, left, y), YELLOW) << "left edge at y " << y;
        EXPECT_EQ(pixel(frame, right, y), YELLOW) << "right edge at y " << y;
    }
    for (int x = left; x <= right; ++x) {
        if (onDecadeLine(x)) continue;
        EXPECT_EQ(pixel(frame, x, top), YELLOW) << "top edge at x " << x;
        EXPECT_EQ(pixel(frame, x, bottom), YELLOW) << "bottom edge at x " << x;
    }
    for (int y = top + 1; y < bottom; ++y)
        for (int x = left + 1; x < right; ++x) {
            const std::uint8_t p = pixel(frame, x, y);
            if (y <= top + 3 && x > 63)
                ASSERT_EQ(p, fill) << "inside at (" << x << ", " << y << ")";
            else
                ASSERT_TRUE(p == fill || p == YELLOW) << "inside at (" << x << ", " << y << ") is " << int{p};
        }
    EXPECT_EQ(pixel(frame, right + 1, (top + bottom) / 2), BLUE) << "right of the box";
}

TEST_F(ProgrammeChart, BarsAndLegendBoxesHaveTheirRowsEndsAndFillsInEveryLanguage) {
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        const Frame& frame = chart(language);
        for (std::size_t b = 0; b < BARS.size(); ++b) {
            SCOPED_TRACE("bar " + std::to_string(b + 1));
            expectFilledBox(frame, 19, BARS[b].top, BARS[b].right, BARS[b].top + 16, BARS[b].fill);
        }
        for (const BarLayout& box : LEGEND_BOXES) {
            SCOPED_TRACE("legend box at " + std::to_string(box.top));
            expectFilledBox(frame, 415, box.top, box.right, box.top + 8, box.fill);
        }
    }
}

TEST_F(ProgrammeChart, OutsideTheTextsEveryLanguageDrawsTheSamePicture) {
    const Frame& dutch = chart(1);
    for (int language = 2; language <= 3; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        const Frame& other = chart(language);
        int compared = 0;
        for (int y = 0; y < platform::HEIGHT; ++y)
            for (int x = 0; x < platform::WIDTH; ++x) {
                if (pixel(dutch, x, y) == YELLOW || pixel(other, x, y) == YELLOW) continue;
                ++compared;
                ASSERT_EQ(pixel(other, x, y), pixel(dutch, x, y)) << "at (" << x << ", " << y << ")";
            }
        EXPECT_GT(compared, platform::WIDTH * platform::HEIGHT / 2);
    }
}

// Every grid line is dotted (three pixels on, three off) in LightGray from
// end to end; only the rows clear of the year labels (y >= 56) are looked at,
// and the end points, which may lie on a bar's outline, are left out.
TEST_F(ProgrammeChart, GridLinesAreDottedAndRunWhereTheyShould) {
    struct Segment {
        int x, y1, y2;
    };
    const std::vector<Segment> lines = {
        {15, 49, 470},   {615, 49, 394},  {115, 49, 70},   {215, 49, 70},   {315, 49, 70},
        {415, 49, 70},   {415, 88, 394},  {515, 88, 394},  {115, 88, 142},  {215, 88, 142},
        {315, 88, 142},  {315, 158, 342}, {315, 358, 470}, {115, 158, 182}, {215, 158, 182},
        {115, 198, 222}, {215, 198, 222}, {115, 238, 262}, {215, 238, 262}, {115, 318, 342},
        {215, 318, 342}, {115, 378, 402}, {215, 378, 402},
    };
    for (int language = 1; language <= 3; ++language) {
        const Frame& frame = chart(language);
        for (const Segment& s : lines) {
            SCOPED_TRACE("language " + std::to_string(language) + ", line x " + std::to_string(s.x) + " from " +
                         std::to_string(s.y1));
            const int first = std::max(s.y1 + 1, 56), last = s.y2 - 1;
            ASSERT_GE(last - first + 1, 6);
            for (int y = first; y + 5 <= last; ++y) {
                int grey = 0;
                for (int k = 0; k < 6; ++k) {
                    const std::uint8_t p = pixel(frame, s.x, y + k);
                    ASSERT_TRUE(p == GREY || p == BLUE) << "at y " << y + k << ": " << int{p};
                    grey += p == GREY;
                }
                ASSERT_EQ(grey, 3) << "six pixels from y " << y;
            }
        }
    }
}

TEST_F(ProgrammeChart, FixedLabelsAreTheSameInEveryLanguage) {
    // Only the rows above the bar that each label heads are compared; the
    // year label at x = 615 must read "01", which also leaves x 631..639 empty.
    struct Label {
        PlacedText text;
        std::uint8_t colour;
        Box box;
    };
    const std::vector<Label> labels = {
        {{23, 60, "QWD:"}, YELLOW, {15, 56, 80, 71}},
        {{23, 130, "VMTR:"}, YELLOW, {15, 126, 80, 141}},
        {{615, 40, "01"}, GREY, {600, 36, 639, 48}},
        {{15, 40, "41"}, GREY, {0, 36, 40, 48}},
    };
    for (int language = 1; language <= 3; ++language)
        for (const Label& label : labels) {
            SCOPED_TRACE("language " + std::to_string(language) + ", label " + std::string(label.text.text));
            EXPECT_TRUE(sameColourPixels(chart(language), referenceText({label.text}, label.colour), label.box,
                                         label.colour));
        }
}

TEST_F(ProgrammeChart, AnyKeyReturnsToTheMenuWithItsFrameOnItem2) {
    const std::vector<std::pair<const char*, std::string>> anyKeys = {
        {"Enter", keys::ENTER}, {"Up", keys::UP}, {"F1", keys::F1}, {"x", "x"}, {"close", keys::CLOSE},
    };
    const std::size_t chartIndex = toMenuItem(ITEM).size();
    for (const auto& [name, key] : anyKeys) {
        SCOPED_TRACE(name);
        const RunResult result = run(toMenuItem(ITEM) + steps({key}));
        ASSERT_EQ(result.frames.size(), chartIndex + 2);
        EXPECT_EQ(pixel(result.frames[chartIndex], 590, 80), RED) << "the chart was shown";
        const Frame& menu = result.frames[chartIndex + 1];
        EXPECT_NE(pixel(menu, 590, 80), RED) << "the chart is gone";
        // Item 2's frame is Rectangle(110, 136, 517, 155); item 1's would
        // reach up to y 120.
        for (auto [x, y] : {std::pair{110, 145}, {517, 145}, {300, 136}, {300, 155}})
            EXPECT_EQ(pixel(menu, x, y), YELLOW) << "menu frame at (" << x << ", " << y << ")";
        EXPECT_NE(pixel(menu, 110, 125), YELLOW) << "no frame on item 1";
    }
}

TEST_F(ProgrammeChart, KeysTypedWhileItIsDrawnDoNotReturn) {
    const std::size_t chartIndex = toMenuItem(ITEM).size();
    Script script = toMenuItem(ITEM);
    script.push_back({"x", keys::ENTER + keys::UP});
    const RunResult result = run(script);
    ASSERT_EQ(result.frames.size(), chartIndex + 2);
    EXPECT_EQ(pixel(result.frames[chartIndex], 590, 80), RED) << "the chart waited for a fresh key";
    EXPECT_NE(pixel(result.frames[chartIndex + 1], 590, 80), RED) << "and returned on it";
}

TEST_F(ProgrammeChart, LeavesTheDataFileAsItWas) {
    FileState before{}, during{};
    Script script = toMenuItem(ITEM);
    script.back().beforeKeys = [&] { before = fileState(); };
    script.push_back({"x", "", [&] { during = fileState(); }});
    // Back on item 2 of the menu: seven steps down to Stop.
    for (int i = 2; i < 9; ++i) script.push_back({keys::DOWN, ""});
    script.push_back({keys::ENTER, ""});
    const RunResult result = run(script);
    EXPECT_GE(before.descriptor, 0);
    EXPECT_EQ(during, before);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.scriptEnded);
    EXPECT_FALSE(result.fileOpenAfter);
}

}  // namespace
