// The useful-precipitation chart (menu item 6) run headless on small families
// whose percentages and tree heights put every line and letter on a row
// computed by hand from 410 - 375 D / P and 406 - 38 h.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "chart_pictures.h"
#include "fixtures.h"
#include "lysimeter_views.h"
#include "scenario.h"

namespace {

using namespace testing_support;
using namespace lysimeter_views;
using chart_pictures::BLUE;
using chart_pictures::countOf;
using chart_pictures::YELLOW;

constexpr int PERCENTAGES = 6;
constexpr int DUTCH = 1, ENGLISH = 2, GERMAN = 3;

// Every year alike. Precipitation 1000 mm; drains 700, 1000, 500 and 0 mm:
// 70 % at 410 - 262.5 = 147.5 -> 148, 100 % at 35, 50 % at 222.5 -> 222, 0 %
// at 410. Heights brk 1.0 m -> 368, eik 3.0 m -> 292, els 4.5 m -> 235, den
// 3.0 m -> 292. None of these letters or lines crosses another or the grid.
YearRecord plainYear(int, int) {
    YearRecord r;
    r.precipitation = 1000;
    r.drains = {700, 1000, 500, 0};
    r.heightsDm = {10, 30, 45, 30};
    return r;
}

// Columns between the years' letter cells and off the dotted grid columns,
// where only the lines pass.
const std::vector<int> LINE_COLUMNS = {86, 196, 346, 476, 596};

TEST(Percentages, FrameAxesScalesAndTitle) {
    const Frame frame = chartView(scratchFamily(plainYear).path(), PERCENTAGES, DUTCH, 1);

    // Value axis from the 100 % line down to the time axis; both horizontal
    // lines from x = 35 to 610 (the scale numbers end at x = 31).
    std::vector<int> axisRows, lineColumns;
    for (int y = 35; y <= 410; ++y) axisRows.push_back(y);
    for (int x = 35; x <= 610; ++x) lineColumns.push_back(x);
    EXPECT_EQ(chart_pictures::rowsOf(frame, 35, 0, 412, YELLOW), axisRows);
    EXPECT_EQ(chart_pictures::columnsOf(frame, 35, 32, 639, YELLOW), lineColumns);
    EXPECT_EQ(chart_pictures::columnsOf(frame, 410, 32, 639, YELLOW), lineColumns);

    expectTexts(frame, BLUE,
                {{150, 0, "WENDELRUM:  PERCENTAGE NUTTIGE NEERSLAG", YELLOW},
                 {240, 70, "kaal zand", YELLOW},
                 {0, 19, " (%)", YELLOW},
                 {0, 406, "   0", YELLOW},
                 {0, 331, "  20", YELLOW},
                 {0, 256, "  40", YELLOW},
                 {0, 181, "  60", YELLOW},
                 {0, 106, "  80", YELLOW},
                 {0, 31, " 100", YELLOW},
                 {35, 414, "41", YELLOW},
                 {135, 414, "51", YELLOW},
                 {235, 414, "61", YELLOW},
                 {335, 414, "71", YELLOW},
                 {435, 414, "81", YELLOW},
                 {535, 414, "91", YELLOW}});
    // No metre scale and no tree marks in the view of lysimeter 1.
    EXPECT_EQ(countOf(frame, {612, 100, 639, 421}, YELLOW), 0);
    for (int year = 1943; year <= 1971; ++year)
        for (const int row : {368, 292, 235})
            EXPECT_EQ(countOf(frame, letterCell(year, row), YELLOW), 0) << "a letter in " << year;
}

TEST(Percentages, EachViewDrawsItsLinesAndLabel) {
    const auto dir = scratchFamily(plainYear);
    struct Case {
        int lysimeter;
        std::vector<int> near148;  // lysimeter 1 (70 %)
        int thickRow;              // the selected lysimeter
        std::vector<Text> label;
    };
    const Case cases[] = {
        {1, thickAt(148), 148, {}},  // the thick line lies over the thin one
        {2, thinAt(148), 35, {{240, 290, "duinstrueel", YELLOW}}},
        {3, thinAt(148), 222, {{240, 338, "loofhout", YELLOW}}},
        {4, thinAt(148), 410, {{150, 390, "naaldhout", YELLOW}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Ls-" + std::to_string(c.lysimeter));
        const Frame frame = chartView(dir.path(), PERCENTAGES, DUTCH, c.lysimeter);
        for (const int x : LINE_COLUMNS) {
            SCOPED_TRACE("column " + std::to_string(x));
            EXPECT_EQ(yellowNear(frame, x, 148), c.near148);
            EXPECT_EQ(yellowNear(frame, x, c.thickRow), thickAt(c.thickRow));
        }
        expectTexts(frame, BLUE, c.label);
    }
}

TEST(Percentages, TreeLettersLegendAndMetreScaleInEachLanguage) {
    const auto dir = scratchFamily(plainYear);
    struct Case {
        int language, lysimeter;
        std::vector<TreeMark> marks;
        std::vector<Text> legend;
    };
    const Case cases[] = {
        {DUTCH, 3, {{368, "b"}, {292, "z"}, {235, "e"}},
         {{540, 350, "boomhoogte:", YELLOW}, {556, 360, "z=elzen", YELLOW}, {556, 370, "b=berken", YELLOW},
          {556, 380, "e=eiken", YELLOW}}},
        {ENGLISH, 3, {{368, "b"}, {292, "a"}, {235, "o"}},
         {{540, 350, "treeheight:", YELLOW}, {556, 360, "a=alder", YELLOW}, {556, 370, "b=birch", YELLOW},
          {556, 380, "o=oaks", YELLOW}}},
        {GERMAN, 3, {{368, "b"}, {292, "r"}, {235, "e"}},
         {{540, 350, "Baumh\xF6he", YELLOW}, {556, 360, "r=Erlen", YELLOW}, {556, 370, "b=Birken", YELLOW},
          {556, 380, "e=Eichen", YELLOW}}},
        {DUTCH, 4, {{292, "d"}}, {{540, 270, "boomhoogte:", YELLOW}, {556, 280, "d=dennen", YELLOW}}},
        {ENGLISH, 4, {{292, "p"}}, {{540, 270, "treeheight:", YELLOW}, {556, 280, "p=pines", YELLOW}}},
        {GERMAN, 4, {{292, "t"}}, {{540, 270, "Baumh\xF6he", YELLOW}, {556, 280, "t=Tannen", YELLOW}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language) + ", Ls-" + std::to_string(c.lysimeter));
        const Frame frame = chartView(dir.path(), PERCENTAGES, c.language, c.lysimeter);

        std::vector<Text> expected = c.legend;
        for (int k = 0; k <= 4; ++k) expected.push_back({616, 406 - 75 * k, std::to_string(2 * k) + "m", YELLOW});
        expectTreeMarks(frame, c.marks, expected);
    }
}

TEST(Percentages, NoTreeLetterForAHeightOfZero) {
    const auto dir = scratchFamily([](int option, int year) {
        YearRecord r = plainYear(option, year);
        if (year == 1950) r.heightsDm = {0, 0, 0, 0};
        return r;
    });
    for (const int lysimeter : {3, 4}) {
        const Frame frame = chartView(dir.path(), PERCENTAGES, DUTCH, lysimeter);
        for (const int row : {368, 292, 235}) {
            EXPECT_EQ(countOf(frame, letterCell(1950, row), YELLOW), 0) << "Ls-" << lysimeter << ", row " << row;
        }
        EXPECT_GT(countOf(frame, letterCell(1951, 292), YELLOW), 0) << "Ls-" << lysimeter;
    }
}

// A year with no precipitation has no percentage: the two segments that
// touch it are left out, and the chart is drawn without an error.
TEST(Percentages, AYearWithoutPrecipitationLeavesAGap) {
    const auto dir = scratchFamily([](int option, int year) {
        YearRecord r = plainYear(option, year);
        if (year == 1960) {
            r.precipitation = 0;
            r.drains = {0, 0, 0, 0};
        }
        return r;
    });
    const auto run = runProgram(dir.path(), toMenuItem(PERCENTAGES));
    ASSERT_TRUE(run.scriptEnded) << "the run ended with code " << run.exitCode;
    const Frame& frame = run.last();

    // 1960 lies at x = 230; its neighbours' segments end at 220 and start at
    // 240, each with a round end one pixel long.
    // Nothing but the dotted grid lies between the 100 % line and the axis there.
    for (int x = yearX(1960) - 7; x <= yearX(1960) + 7; ++x) {
        if (x == 235) continue;  // a dotted grid column
        for (const int y : chart_pictures::rowsOf(frame, x, 37, 408, YELLOW))
            EXPECT_TRUE(y == 110 || y == 185 || y == 260 || y == 335) << "column " << x << ", row " << y;
    }
    for (const int x : {yearX(1959) - 5, yearX(1961) + 5}) EXPECT_EQ(yellowNear(frame, x, 148), thickAt(148));
}

}  // namespace
