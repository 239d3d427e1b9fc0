// The cumulative chart (menu item 8): where its five curves start and end,
// their widths, its frame and texts in every language, its short bar, and
// totals far off the scale.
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

constexpr int CUMULATIVE = 8;

// Every option: 1941 brings `first`, every later year nothing.
ScratchFolder oneYearFamily(const YearRecord& first) {
    return scratchFamily([first](int, int year) { return year == 1941 ? first : YearRecord{}; });
}

// Yellow rows of column x above the axis, without the dotted grid rows
// (10 .. 40 m).
std::vector<int> dataRows(const Frame& frame, int x) {
    std::vector<int> rows = rowsOf(frame, x, 17, 405, YELLOW);
    std::erase_if(rows, [](int y) { return y == 330 || y == 250 || y == 170 || y == 90; });
    return rows;
}

TEST(Cumulative, FiveCurvesFromTheOriginToTheEndOf1998) {
    // 1941: 12 500 mm of precipitation (row 410 - 100 = 310) and drains that
    // leave evaporations of 0, 2 500, 5 000 and 7 500 mm (rows 410, 390, 370,
    // 350); then nothing, so the curves stay flat up to x = 615.
    YearRecord burst;
    burst.precipitation = 12500;
    burst.drains = {12500, 10000, 7500, 5000};
    const RunResult run = runProgram(oneYearFamily(burst).path(), toMenuItem(CUMULATIVE));
    ASSERT_TRUE(run.scriptEnded);
    const Frame& frame = run.last();

    // From (35, 410) to (45, row) each curve passes x = 40 halfway up.
    for (int row : {310, 350, 370, 390}) EXPECT_EQ(pixel(frame, 40, (410 + row) / 2), YELLOW) << row;
    EXPECT_EQ(dataRows(frame, 200), (std::vector<int>{310, 349, 350, 351, 369, 370, 371, 389, 390, 391}));
    // The evaporation of lysimeter 2, drawn with line style 1, is solid.
    EXPECT_EQ(columnsOf(frame, 390, 50, 250, YELLOW).size(), 201u);

    EXPECT_EQ(pixel(frame, 615, 310), YELLOW);
    EXPECT_EQ(columnsOf(frame, 310, 616, 639, YELLOW), std::vector<int>{});
    for (int row : {350, 370, 390, 410}) {
        EXPECT_EQ(pixel(frame, 615, row), YELLOW) << row;
        EXPECT_EQ(columnsOf(frame, row, 618, 639, YELLOW), std::vector<int>{}) << row;
    }
}

TEST(Cumulative, FrameAndTextsAreYellowAndTheSameInEveryLanguageButTheBar) {
    const std::string barItems[] = {
        " 1nov  1dec  1jan  1feb  1mrt  1apr  1mei  STOP ",
        " 1nov  1dec  1jan  1feb  1mar  1apr  1may  QUIT ",
        " 1Nov  1Dez  1Jan  1Feb  1Mrz  1Apr  1Mai  STOP ",
    };
    const std::string captions[] = {" plaats jaarwisseling", "date year-change", "Datum Jahreswechsel"};
    const std::string hints[] = {
        " navigeren met pijltoetsen,  bevestigen met KEY ",
        "navigation with arrow-key, confirmation with KEY",
        "Navigation mit Pfeiltasten,  accordieren mit KEY",
    };
    struct Label {
        int x, y;
        std::string text;
    };
    const Label labels[] = {
        {100, 0, "CUMULATIEVE SOMMERING NEERSLAG EN VERDAMPING"},
        {4, 70, "(m)"},
        {356, 144, "Neerslag"},
        {440, 350, "Lys-1"},
        {440, 270, "Lys-2"},
        {490, 212, "Lys-3"},
        {490, 154, "Lys-4"},
        {0, 406, "  0"},
        {0, 326, " 10"},
        {0, 246, " 20"},
        {0, 166, " 30"},
        {0, 86, " 40"},
        {35, 414, "41"},
        {135, 414, "51"},
        {235, 414, "61"},
        {335, 414, "71"},
        {435, 414, "81"},
        {535, 414, "91"},
    };
    // No data: all curves lie on the time axis.
    const auto dir = oneYearFamily(YearRecord{});
    for (int language = 1; language <= 3; ++language) {
        SCOPED_TRACE("language " + std::to_string(language));
        const RunResult run = runProgram(dir.path(), toMenuItem(CUMULATIVE, language));
        ASSERT_TRUE(run.scriptEnded);
        const Frame& frame = run.last();

        Reference expected(BLUE);
        for (const Label& l : labels) {
            expected.text(l.x, l.y, 2, YELLOW, l.text);
            const int right = l.x + 8 * static_cast<int>(l.text.size()) - 1;
            EXPECT_TRUE(sameArea(frame, expected.pixels(), {l.x, l.y, right, l.y + 15})) << l.text;
        }

        // The axes and the dotted grid in Yellow.
        EXPECT_EQ(rowsOf(frame, 35, 16, 410, YELLOW).size(), 395u);
        EXPECT_EQ(columnsOf(frame, 410, 35, 610, YELLOW).size(), 576u);
        for (int y : {330, 250, 170, 90}) {
            const auto dots = columnsOf(frame, y, 36, 609, YELLOW);
            EXPECT_GT(dots.size(), 200u) << y;
            EXPECT_EQ(dots.size() + columnsOf(frame, y, 36, 609, BLUE).size(), 574u) << y;
        }
        for (int x : {135, 235, 335, 435, 535}) {
            const auto dots = rowsOf(frame, x, 17, 380, YELLOW);
            EXPECT_GT(dots.size(), 150u) << x;
            EXPECT_EQ(dots.size() + rowsOf(frame, x, 17, 380, BLUE).size(), 364u) << x;
        }

        // The short bar: items 1..8 only, item 3 framed, box to x = 512.
        Reference bar(BLUE);
        for (int y = 446; y <= 462; ++y) bar.line(128, y, 512, y, RED);
        bar.text(128, 450, 2, YELLOW, barItems[language - 1]);
        bar.text(204, 432, 2, YELLOW, captions[language - 1]);
        bar.text(130, 468, 2, YELLOW, hints[language - 1]);
        bar.rectangle(224, 446, 271, 462, YELLOW);
        EXPECT_TRUE(sameArea(frame, bar.pixels(), {0, 430, 639, 479}));
    }
}

TEST(Cumulative, HugeTotalsLeaveTheChartWithoutCrashing) {
    // 99 999 mm a year in every field: 1941 already ends some 800 pixels
    // above the axis, 1998 near 5.8 million mm; the evaporations stay 0.
    const ScratchFolder dir;
    writeFamily(dir.path(), 58, [](int, int) {
        YearRecord r;
        r.precipitation = 99999;
        r.drains = {99999, 99999, 99999, 99999};
        return r;
    });
    const Script keys = steps({keys::LEFT, keys::ENTER});  // also redraw from torvelin.vs2
    const RunResult run = runProgram(dir.path(), toMenuItem(CUMULATIVE) + keys);
    ASSERT_TRUE(run.scriptEnded);
    for (const Frame* frame : {&run.frames[toMenuItem(CUMULATIVE).size()], &run.last()}) {
        // The first segment climbs steeply out of (35, 410), past x = 37.6 at
        // row 200; nothing else is drawn above the axis.
        EXPECT_FALSE(columnsOf(*frame, 200, 36, 39, YELLOW).empty());
        for (int x : {50, 200, 600}) EXPECT_EQ(dataRows(*frame, x), std::vector<int>{}) << x;
    }
}

}  // namespace
