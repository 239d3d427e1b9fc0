// The precipitation and drain chart (menu item 5): rows and widths of its two
// lines, the lysimeter views and their labels, the frame's texts, and data
// that fall off the scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart_pictures.h"
#include "fixtures.h"
#include "scenario.h"

namespace {

using namespace testing_support;
using namespace chart_pictures;

constexpr int DRAINS = 5;

// The same record for every year of every option.
ScratchFolder constantFamily(int precipitation, std::array<int, 4> drains) {
    return scratchFamily([=](int, int) {
        YearRecord r;
        r.precipitation = precipitation;
        r.drains = drains;
        return r;
    });
}

// Keys that confirm bar item `item`, starting from item 3.
Script confirmItem(int item) {
    Script keys;
    for (int k = 3; k < item; ++k) keys = keys + steps({keys::RIGHT});
    return keys + steps({keys::ENTER});
}

// Yellow rows of column x between the title and the axis, without the rows
// of the dotted grid (200 .. 1000 mm).
std::vector<int> dataRows(const Frame& frame, int x) {
    std::vector<int> rows = rowsOf(frame, x, 17, 409, YELLOW);
    std::erase_if(rows, [](int y) { return y == 340 || y == 270 || y == 200 || y == 130 || y == 60; });
    return rows;
}

TEST(Drains, RowsRoundHalvesToEvenAndTheDrainLineIsThick) {
    // 10 mm: 406.5 -> 406; 30 mm: 399.5 -> 400, three pixels wide.
    const RunResult run = runProgram(constantFamily(10, {30, 30, 30, 30}).path(), toMenuItem(DRAINS));
    ASSERT_TRUE(run.scriptEnded);
    for (int x : {120, 400, 600}) EXPECT_EQ(dataRows(run.last(), x), (std::vector<int>{399, 400, 401, 406})) << x;
}

TEST(Drains, EachLysimeterViewDrawsItsDrainAndPutsItsLabel) {
    struct View {
        int lysimeter;
        std::string label;
        int labelRow;
        int drainRow;
    };
    // Drains 100, 300, 500, 700 mm: rows 375, 305, 235, 165.
    const View views[] = {
        {1, "kaal zand", 279, 375},
        {2, "duinstrueel", 358, 305},
        {3, "loofhout", 358, 235},
        {4, "naaldhout", 392, 165},
    };
    const auto dir = constantFamily(900, {100, 300, 500, 700});
    for (const View& v : views) {
        SCOPED_TRACE("Ls-" + std::to_string(v.lysimeter));
        const RunResult run = runProgram(dir.path(), toMenuItem(DRAINS) + confirmItem(8 + v.lysimeter));
        ASSERT_TRUE(run.scriptEnded);
        const Frame& frame = run.last();
        // Precipitation 900 mm at row 95; the thick drain of this lysimeter.
        EXPECT_EQ(dataRows(frame, 400), (std::vector<int>{95, v.drainRow - 1, v.drainRow, v.drainRow + 1}));

        Reference expected(BLUE);
        expected.text(140, v.labelRow, 2, YELLOW, v.label);
        const int right = 140 + 8 * static_cast<int>(v.label.size()) - 1;
        EXPECT_TRUE(sameArea(frame, expected.pixels(), {140, v.labelRow, right, v.labelRow + 15}));
        for (int otherRow : {279, 358, 392}) {
            // Short of the dotted grid line at x = 235.
            if (otherRow != v.labelRow) {
                EXPECT_EQ(countOf(frame, {140, otherRow, 230, otherRow + 15}, YELLOW), 0) << "row " << otherRow;
            }
        }
    }
}

TEST(Drains, FrameTextsInEachLanguage) {
    struct Texts {
        int language;
        std::string title, precipitation, drain;
    };
    const Texts cases[] = {
        {1, "WENDELRUM:  NEERSLAG EN DRAIN", "Neerslag", "Drain"},
        {2, "WENDELRUM:  PRECIPITATION AND DRAIN", "Precipitation", "Drain"},
        {3, "WENDELRUM:  NIEDERSCHLAG UND ABFLUSS", "Niederschlag", "Abfluss"},
    };
    const auto dir = constantFamily(900, {100, 100, 100, 100});
    for (const Texts& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language));
        const RunResult run = runProgram(dir.path(), toMenuItem(DRAINS, c.language));
        ASSERT_TRUE(run.scriptEnded);
        const Frame& frame = run.last();
        const auto width = [](const std::string& s) { return 8 * static_cast<int>(s.size()); };

        Reference expected(BLUE);
        expected.text(150, 0, 2, YELLOW, c.title).text(46, 28, 2, YELLOW, c.precipitation);
        expected.text(46, 314, 2, YELLOW, c.drain).text(0, 40, 2, YELLOW, "(mm)");
        EXPECT_TRUE(sameArea(frame, expected.pixels(), {150, 0, 150 + width(c.title) - 1, 15}));
        // Up to the dotted grid line at x = 135.
        EXPECT_TRUE(sameArea(frame, expected.pixels(), {46, 28, std::min(46 + width(c.precipitation) - 1, 134), 43}));
        EXPECT_TRUE(sameArea(frame, expected.pixels(), {46, 314, 46 + width(c.drain) - 1, 329}));
        EXPECT_TRUE(sameArea(frame, expected.pixels(), {0, 40, 31, 55}));

        const char* scale[] = {"   0", " 200", " 400", " 600", " 800", "1000"};
        for (int h = 0; h <= 5; ++h) {
            expected.text(0, 406 - 70 * h, 2, YELLOW, scale[h]);
            EXPECT_TRUE(sameArea(frame, expected.pixels(), {0, 406 - 70 * h, 31, 421 - 70 * h})) << scale[h];
            const std::string year = std::to_string(41 + 10 * h);
            expected.text(35 + 100 * h, 414, 2, YELLOW, year);
            EXPECT_TRUE(sameArea(frame, expected.pixels(), {35 + 100 * h, 414, 50 + 100 * h, 429})) << year;
        }
    }
}

TEST(Drains, BlankPrecipitationDropsTheLineToTheAxis) {
    // 500 mm (row 235) every year but 1960 (x = 230), whose field is blank.
    const ScratchFolder dir;
    std::string bytes;
    for (int year = 1941; year <= 1998; ++year) {
        YearRecord r;
        r.year = year;
        r.precipitation = 500;
        r.drains = {100, 100, 100, 100};
        const std::string record = formatRecord(r);
        bytes += year == 1960 ? withColumns(record, 12, "     ") : record;
    }
    writeBytes(dir / "torvelin.vs3", bytes);
    const RunResult run = runProgram(dir.path(), toMenuItem(DRAINS));
    ASSERT_TRUE(run.scriptEnded);
    const Frame& frame = run.last();
    // Row 380 is crossed by the segment down to (230, 410) near x = 228.3
    // and by the one back up near x = 231.7; row 405 close to x = 230.
    EXPECT_FALSE(columnsOf(frame, 380, 226, 229, YELLOW).empty());
    EXPECT_FALSE(columnsOf(frame, 380, 231, 234, YELLOW).empty());
    EXPECT_FALSE(columnsOf(frame, 405, 228, 232, YELLOW).empty());
    // Elsewhere the line stays at row 235.
    EXPECT_EQ(dataRows(frame, 400), (std::vector<int>{235, 374, 375, 376}));
}

TEST(Drains, LinesRunFrom1941AtX40To1998AtX610) {
    // 500 mm every year but 1998 with 100 mm: the last segment runs from
    // (600, 235) down to (610, 375). The drain of 300 mm lies at rows 304..306.
    const ScratchFolder dir;
    writeFamily(dir.path(), 58, [](int, int year) {
        YearRecord r;
        r.precipitation = year == 1998 ? 100 : 500;
        r.drains = {300, 300, 300, 300};
        return r;
    });
    const RunResult run = runProgram(dir.path(), toMenuItem(DRAINS));
    ASSERT_TRUE(run.scriptEnded);
    const Frame& frame = run.last();
    EXPECT_EQ(pixel(frame, 610, 375), YELLOW);
    EXPECT_EQ(columnsOf(frame, 375, 611, 639, YELLOW), std::vector<int>{});
    EXPECT_EQ(pixel(frame, 40, 235), YELLOW);
    EXPECT_EQ(columnsOf(frame, 235, 36, 39, YELLOW), std::vector<int>{});
    EXPECT_EQ(pixel(frame, 610, 305), YELLOW);
    EXPECT_EQ(pixel(frame, 42, 305), YELLOW);
    EXPECT_EQ(columnsOf(frame, 305, 613, 639, YELLOW), std::vector<int>{});
    EXPECT_EQ(columnsOf(frame, 305, 36, 37, YELLOW), std::vector<int>{});
}

TEST(Drains, HugeValuesDrawNothingInsideTheChartAndDoNotCrash) {
    // 99 999 mm lies some 34 600 pixels above the window: the rows are
    // clamped to 16 bits and the lines fall outside, in every view.
    const auto dir = constantFamily(99999, {99999, 99999, 99999, 99999});
    const Script keys = confirmItem(9) + steps({keys::RIGHT, keys::ENTER, keys::RIGHT, keys::ENTER, keys::RIGHT,
                                                keys::ENTER});
    const RunResult run = runProgram(dir.path(), toMenuItem(DRAINS) + keys);
    ASSERT_TRUE(run.scriptEnded);
    for (int view = 1; view <= 4; ++view) {
        const Frame& frame = run.frames[toMenuItem(DRAINS).size() + 7 + 2 * (view - 1)];
        EXPECT_EQ(dataRows(frame, 400), std::vector<int>{}) << "view " << view;
        const int labelRow = view == 1 ? 279 : view == 4 ? 392 : 358;
        EXPECT_GT(countOf(frame, {140, labelRow, 230, labelRow + 15}, YELLOW), 0) << "view " << view;
    }
}

}  // namespace
