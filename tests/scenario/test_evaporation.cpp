// The precipitation and evaporation chart (menu item 7) run headless on small
// families whose amounts and tree heights put every line, star and letter on
// a row computed by hand from 410 - 0.35 A and 406 - 35 h, exact halves going
// to the even row.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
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
using chart_pictures::sameArea;
using chart_pictures::YELLOW;

constexpr auto LIGHTGRAY = static_cast<std::uint8_t>(bgi::LightGray);
constexpr int EVAPORATION = 7;
constexpr int DUTCH = 1, ENGLISH = 2, GERMAN = 3;

// Every year alike. Precipitation 650 mm at 410 - 227.5 = 182.5 -> 182.
// Drains 640, 240, 400, 100 mm leave evaporations of 10, 410, 250, 550 mm:
// 406.5 -> 406, 266.5 -> 266, 322.5 -> 322, 217.5 -> 218. Heights brk 7.0 m
// -> 161, eik 8.5 m -> 108.5 -> 108, els 2.9 m and den 2.9 m -> 304.5 -> 304.
// No letter or label crosses a line or a grid line.
YearRecord plainYear(int, int) {
    YearRecord r;
    r.precipitation = 650;
    r.drains = {640, 240, 400, 100};
    r.heightsDm = {70, 85, 29, 29};
    return r;
}

// Columns between the years' letter and star cells, off the grid and the
// texts, where only the lines pass.
const std::vector<int> LINE_COLUMNS = {86, 196, 346, 476, 596};

// "10m" at (512, 56) without the pixels of the grid row 60 and grid column 535.
const chart_pictures::Box TEN_METRES[] = {{512, 56, 534, 59}, {512, 61, 534, 71}};
// The other metre labels at x = 620 and the legend beside them.
const chart_pictures::Box METRE_LABELS{612, 126, 639, 421};
const chart_pictures::Box LEGEND{540, 350, 611, 395};

TEST(Evaporation, FrameIsLightGrayAndItsLabelsYellow) {
    const Frame frame = chartView(scratchFamily(plainYear).path(), EVAPORATION, DUTCH, 1);

    std::vector<int> axisRows, axisColumns;
    for (int y = 16; y <= 410; ++y) axisRows.push_back(y);
    for (int x = 35; x <= 610; ++x) axisColumns.push_back(x);
    EXPECT_EQ(chart_pictures::rowsOf(frame, 35, 0, 412, LIGHTGRAY), axisRows);
    EXPECT_EQ(chart_pictures::columnsOf(frame, 410, 32, 639, LIGHTGRAY), axisColumns);

    expectTexts(frame, BLUE,
                {{0, 44, "(mm)", LIGHTGRAY},
                 {0, 406, "   0", LIGHTGRAY},
                 {0, 336, " 200", LIGHTGRAY},
                 {0, 266, " 400", LIGHTGRAY},
                 {0, 196, " 600", LIGHTGRAY},
                 {0, 126, " 800", LIGHTGRAY},
                 {0, 56, "1000", LIGHTGRAY},
                 {35, 414, "41", LIGHTGRAY},
                 {135, 414, "51", LIGHTGRAY},
                 {235, 414, "61", LIGHTGRAY},
                 {335, 414, "71", LIGHTGRAY},
                 {435, 414, "81", LIGHTGRAY},
                 {535, 414, "91", LIGHTGRAY},
                 {150, 0, "WENDELRUM:  NEERSLAG EN VERDAMPING", YELLOW},
                 {46, 25, "Neerslag", YELLOW},
                 {46, 232, "Drain", YELLOW},
                 {46, 370, "Verdamping", YELLOW}});
}

TEST(Evaporation, EachViewDrawsItsLinesAndLabels) {
    const auto dir = scratchFamily(plainYear);
    struct Case {
        int lysimeter;
        std::vector<int> thickRows;  // the evaporation lines
        std::vector<Text> labels;
    };
    const Case cases[] = {
        {1, {406}, {{342, 366, "kaal zand", YELLOW}}},
        {2, {406, 266}, {{342, 366, "kaal zand", YELLOW}, {342, 296, "duinstrueel", YELLOW}}},
        {3, {322}, {{342, 280, "loofhout", YELLOW}}},
        {4, {218}, {{342, 232, "naaldhout", YELLOW}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("Ls-" + std::to_string(c.lysimeter));
        const Frame frame = chartView(dir.path(), EVAPORATION, DUTCH, c.lysimeter);
        for (const int x : LINE_COLUMNS) {
            SCOPED_TRACE("column " + std::to_string(x));
            EXPECT_EQ(yellowNear(frame, x, 182), thinAt(182));  // the precipitation
            for (const int row : c.thickRows) EXPECT_EQ(yellowNear(frame, x, row), thickAt(row));
        }
        expectTexts(frame, BLUE, c.labels);
        if (c.lysimeter <= 2) {
            // No metre scale, no legend.
            for (const auto& box : TEN_METRES) EXPECT_EQ(countOf(frame, box, LIGHTGRAY), 0);
            EXPECT_EQ(countOf(frame, METRE_LABELS, LIGHTGRAY), 0);
            EXPECT_EQ(countOf(frame, LEGEND, YELLOW), 0);
        }
    }
}

TEST(Evaporation, ADrainAbovePrecipitationDrawsBelowTheAxis) {
    const auto dir = scratchFamily([](int option, int year) {
        YearRecord r = plainYear(option, year);
        r.drains[0] = 700;  // -50 mm: 410 + 17.5 = 427.5 -> 428
        return r;
    });
    const Frame frame = chartView(dir.path(), EVAPORATION, DUTCH, 1);
    for (const int x : LINE_COLUMNS) {
        if (x == 346) continue;  // under the year label "71"
        EXPECT_EQ(yellowNear(frame, x, 428), thickAt(428)) << "column " << x;
    }
}

// A star "*" marks the end of the segment that ends in a year whose quality
// code is 7: its top 4 pixels above a precipitation point, and above an
// evaporation point 4 pixels in view 1 and 3 in views 2 to 4. Each case is
// compared with the same chart without the code: the difference must be
// exactly the star's glyph.
TEST(Evaporation, StarsOnCodeSevenValues) {
    struct Case {
        int lysimeter;
        std::vector<int> columns;  // the record's quality codes set to 7 (1 precipitation, 2..5 drains)
        int year;
        std::optional<std::pair<int, int>> star;
    };
    const Case cases[] = {
        {1, {1}, 1950, {{yearX(1950) - 3, 182 - 4}}},
        {1, {2}, 1960, {{yearX(1960) - 3, 406 - 4}}},
        {2, {1}, 1970, {{yearX(1970) - 3, 182 - 4}}},
        {2, {2}, 1955, {{yearX(1955) - 3, 406 - 3}}},
        {2, {3}, 1998, {{yearX(1998) - 3, 266 - 3}}},
        {3, {4}, 1942, {{yearX(1942) - 3, 322 - 3}}},
        {4, {5}, 1990, {{yearX(1990) - 3, 218 - 3}}},
        {1, {4}, 1950, std::nullopt},  // lysimeter 3 is not in view 1
        {1, {1, 2, 3, 4, 5}, 1941, std::nullopt},
        {2, {1, 2, 3, 4, 5}, 1941, std::nullopt},
    };
    const auto plain = scratchFamily(plainYear);
    for (const Case& c : cases) {
        SCOPED_TRACE("Ls-" + std::to_string(c.lysimeter) + ", year " + std::to_string(c.year));
        const auto flagged = scratchFamily([&c](int option, int year) {
            YearRecord r = plainYear(option, year);
            if (year == c.year)
                for (const int column : c.columns) r.quality[column - 1] = 7;
            return r;
        });
        Frame expected = chartView(plain.path(), EVAPORATION, DUTCH, c.lysimeter);
        if (c.star) {
            chart_pictures::Reference star(BLUE);
            star.text(c.star->first, c.star->second, 2, YELLOW, "*");
            for (std::size_t i = 0; i < expected.size(); ++i)
                if (star.pixels()[i] == YELLOW) expected[i] = YELLOW;
        }
        const Frame actual = chartView(flagged.path(), EVAPORATION, DUTCH, c.lysimeter);
        EXPECT_TRUE(sameArea(actual, expected, {0, 0, 639, 479}));
    }
}

TEST(Evaporation, TreeLettersLegendAndMetreScale) {
    const auto dir = scratchFamily(plainYear);
    struct Case {
        int language, lysimeter;
        std::vector<TreeMark> marks;
        std::vector<Text> legend;
    };
    const Case cases[] = {
        {DUTCH, 3, {{161, "b"}, {108, "z"}, {304, "e"}},
         {{540, 350, "boomhoogte:", YELLOW}, {556, 360, "z=elzen", YELLOW}, {556, 370, "b=berken", YELLOW},
          {556, 380, "e=eiken", YELLOW}}},
        {ENGLISH, 3, {{161, "b"}, {108, "a"}, {304, "o"}},
         {{540, 350, "treeheight:", YELLOW}, {556, 360, "a=alder", YELLOW}, {556, 370, "b=birch", YELLOW},
          {556, 380, "o=oaks", YELLOW}}},
        {GERMAN, 4, {{304, "t"}}, {{540, 350, "Baumh\xF6he", YELLOW}, {556, 360, "t=Tannen", YELLOW}}},
        {ENGLISH, 4, {{304, "p"}}, {{540, 350, "treeheight:", YELLOW}, {556, 360, "p=pines", YELLOW}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("language " + std::to_string(c.language) + ", Ls-" + std::to_string(c.lysimeter));
        const Frame frame = chartView(dir.path(), EVAPORATION, c.language, c.lysimeter);

        std::vector<Text> expected = c.legend;
        for (int k = 0; k <= 4; ++k) expected.push_back({620, 406 - 70 * k, std::to_string(2 * k) + "m", LIGHTGRAY});
        expectTreeMarks(frame, c.marks, expected);

        chart_pictures::Reference tenMetres(BLUE);
        tenMetres.text(512, 56, 2, LIGHTGRAY, "10m");
        for (const auto& box : TEN_METRES) EXPECT_TRUE(sameArea(frame, tenMetres.pixels(), box)) << "10m";
    }
}

TEST(Evaporation, NoTreeLetterForAHeightOfZero) {
    const auto dir = scratchFamily([](int option, int year) {
        YearRecord r = plainYear(option, year);
        if (year == 1950) r.heightsDm = {0, 0, 0, 0};
        return r;
    });
    for (const int lysimeter : {3, 4}) {
        const Frame frame = chartView(dir.path(), EVAPORATION, DUTCH, lysimeter);
        for (const int row : {161, 108, 304})
            EXPECT_EQ(countOf(frame, letterCell(1950, row), YELLOW), 0) << "Ls-" << lysimeter << ", row " << row;
        EXPECT_GT(countOf(frame, letterCell(1951, 304), YELLOW), 0) << "Ls-" << lysimeter;
    }
}

}  // namespace
