// The tree-height charts (menu items 3 and 4), run through the whole program
// headless: the marks of each year, the reference and end lines, the texts,
// the one key that returns, and the data file left alone.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "static_chart_pixels.h"
#include "untprogdelen.h"

namespace {

using namespace testing_support;
using namespace static_charts;

constexpr int LOOF = 3, NAALD = 4;  // menu items

// Heights in decimetres of series 1..8, one row per year 1943..1964.
constexpr std::array<std::array<int, 8>, 22> HEIGHTS = {{
    {0, 0, 0, 7, 0, 0, 1, 2},         {0, 0, 2, 7, 0, 0, 1, 3},         {15, 17, 2, 12, 0, 0, 2, 4},
    {0, 0, 3, 14, 0, 0, 2, 5},        {23, 26, 5, 16, 0, 0, 2, 8},      {27, 29, 8, 21, 18, 20, 5, 13},
    {29, 32, 10, 26, 0, 0, 6, 17},    {32, 34, 14, 31, 23, 27, 9, 22},  {36, 39, 16, 35, 27, 30, 12, 27},
    {40, 42, 19, 39, 29, 33, 14, 31}, {42, 45, 22, 44, 31, 35, 17, 35}, {44, 47, 25, 46, 32, 37, 18, 38},
    {45, 49, 27, 48, 34, 39, 20, 40}, {47, 51, 29, 51, 35, 42, 22, 43}, {52, 55, 32, 53, 40, 48, 25, 45},
    {60, 63, 35, 60, 48, 55, 28, 50}, {65, 68, 38, 65, 55, 60, 30, 55}, {68, 70, 40, 70, 60, 65, 33, 60},
    {0, 0, 43, 75, 0, 0, 35, 65},     {0, 0, 45, 78, 0, 0, 38, 68},     {0, 0, 48, 80, 0, 0, 40, 70},
    {0, 0, 50, 83, 0, 0, 43, 73},
}};

struct SeriesMark {
    int series;
    const char* text;
};

// Each chart's series with their marks: a letter's text row is 436 - 4h, a
// dot's 434 - 4h.
const std::map<int, std::vector<SeriesMark>> MARKS = {
    {LOOF, {{3, "e"}, {1, "b"}, {2, "z"}, {7, "."}, {5, "."}, {6, "."}}},
    {NAALD, {{4, "d"}, {8, "."}}},
};

int markX(int year) { return 18 * (year - 1941) + 41; }

class TreeHeightChart : public FamilyFolder {
protected:
    static const Frame& chart(int item, int language) {
        static std::map<std::pair<int, int>, Frame> frames;
        const auto key = std::pair{item, language};
        if (!frames.contains(key)) {
            const RunResult result = run(toMenuItem(item, language));
            const std::size_t index = toMenuItem(item, language).size();
            EXPECT_EQ(result.frames.size(), index + 1);
            frames[key] = result.frames.size() > index ? result.frames[index] : Frame{};
        }
        return frames.at(key);
    }
};

// The column of each year's marks holds exactly the yellow of the marks of
// the series above 0 that year (so 1943 in the deciduous chart shows only the
// dot of series 7, and 1961..1964 no "b", "z" or dots of series 5 and 6).
// Up to 1961 the column is looked at from the axis top (y 110) down, less the
// rows of the yellow reference lines; from 1962 on, where the legend and the
// line labels share the columns, only the rows between them.
TEST_F(TreeHeightChart, EachYearShowsTheMarksOfTheSeriesWithAHeight) {
    for (const auto& [item, marks] : MARKS) {
        const std::vector<int> lineRows = item == LOOF ? std::vector<int>{336, 424} : std::vector<int>{424};
        for (int language = 1; language <= 3; ++language) {
            const Frame& frame = chart(item, language);
            for (int year = 1943; year <= 1964; ++year) {
                SCOPED_TRACE("chart " + std::to_string(item) + ", language " + std::to_string(language) + ", year " +
                             std::to_string(year));
                std::vector<PlacedText> expected;
                for (const SeriesMark& mark : marks) {
                    const int h = HEIGHTS[year - 1943][mark.series - 1];
                    if (h > 0) expected.push_back({markX(year), (mark.text[0] == '.' ? 434 : 436) - 4 * h, mark.text});
                }
                const Frame reference = referenceText(expected, YELLOW);
                const int x1 = markX(year), x2 = x1 + 7;
                std::vector<Box> boxes;
                if (year <= 1961) {
                    int top = 110;
                    for (int row : lineRows) {
                        boxes.push_back({x1, top, x2, row - 1});
                        top = row + 1;
                    }
                    boxes.push_back({x1, top, x2, 479});
                } else {
                    boxes.push_back(item == LOOF ? Box{x1, 200, x2, 319} : Box{x1, 0, x2, 209});
                }
                int checked = 0;
                for (const Box& box : boxes) {
                    bool any = false;
                    for (int y = box.y1; y <= box.y2 && !any; ++y)
                        for (int x = box.x1; x <= box.x2; ++x) any = any || pixel(reference, x, y) == YELLOW;
                    if (any) {
                        EXPECT_TRUE(sameColourPixels(frame, reference, box, YELLOW));
                        ++checked;
                    } else {
                        for (int y = box.y1; y <= box.y2; ++y)
                            for (int x = box.x1; x <= box.x2; ++x)
                                ASSERT_NE(pixel(frame, x, y), YELLOW)
                                    << "no mark expected at (" << x << ", " << y << ")";
                    }
                }
                EXPECT_GT(checked, 0) << "every year has some mark";
            }
        }
    }
}

TEST_F(TreeHeightChart, ThePine1964MarkStandsAboveTheTopGridLine) {
    const Frame reference = referenceText({{455, 104, "d"}}, YELLOW);
    EXPECT_TRUE(sameColourPixels(chart(NAALD, 1), reference, {450, 96, 467, 125}, YELLOW));
}

struct LineRun {
    int item;
    bool horizontal;  // a row y = at from `from` to `to`, or a column x = at
    int at, from, to;
    enum { SOLID, DOTTED, NONE } kind;
};

// Reference lines are solid Yellow; end lines dotted Yellow from their top to
// the axis, with nothing above; where no line runs there is no yellow, except
// inside the mark columns, which are left out of NONE rows.
TEST_F(TreeHeightChart, ReferenceAndEndLinesOnlyWhereEachChartHasThem) {
    const std::vector<LineRun> runs = {
        {LOOF, true, 336, 42, 415, LineRun::SOLID},     {LOOF, true, 424, 42, 415, LineRun::SOLID},
        {NAALD, true, 424, 42, 415, LineRun::SOLID},    {NAALD, true, 336, 36, 420, LineRun::NONE},
        {LOOF, true, 423, 43, 414, LineRun::NONE},      {LOOF, true, 425, 43, 414, LineRun::NONE},
        {LOOF, false, 42, 321, 335, LineRun::DOTTED},   {LOOF, false, 42, 337, 423, LineRun::DOTTED},
        {LOOF, false, 42, 425, 439, LineRun::DOTTED},   {LOOF, false, 415, 337, 423, LineRun::DOTTED},
        {LOOF, false, 42, 300, 319, LineRun::NONE},     {LOOF, false, 415, 300, 319, LineRun::NONE},
        {NAALD, false, 42, 381, 423, LineRun::DOTTED},  {NAALD, false, 415, 381, 423, LineRun::DOTTED},
        {NAALD, false, 415, 425, 439, LineRun::DOTTED}, {NAALD, false, 42, 300, 379, LineRun::NONE},
        {NAALD, false, 415, 300, 379, LineRun::NONE},
    };
    auto inMarkColumn = [](int x) {
        for (int year = 1943; year <= 1964; ++year)
            if (x >= markX(year) && x <= markX(year) + 7) return true;
        return false;
    };
    for (const LineRun& r : runs) {
        SCOPED_TRACE("chart " + std::to_string(r.item) + (r.horizontal ? ", row " : ", column ") +
                     std::to_string(r.at) + " from " + std::to_string(r.from));
        const Frame& frame = chart(r.item, 1);
        auto yellowAt = [&](int k) {
            return r.horizontal ? pixel(frame, k, r.at) == YELLOW : pixel(frame, r.at, k) == YELLOW;
        };
        for (int k = r.from; k <= r.to; ++k) {
            if (r.kind == LineRun::SOLID) {
                ASSERT_TRUE(yellowAt(k)) << "at " << k;
            }
            if (r.kind == LineRun::NONE && !(r.horizontal && inMarkColumn(k))) {
                ASSERT_FALSE(yellowAt(k)) << "at " << k;
            }
            if (r.kind == LineRun::DOTTED && k + 5 <= r.to) {
                int on = 0;
                for (int j = 0; j < 6; ++j) on += yellowAt(k + j);
                ASSERT_EQ(on, 3) << "six pixels from " << k;
            }
        }
    }
}

// Texts compared with a reference rendering within a box that holds nothing
// else of their colour: legends, line labels, titles (the German ones carry
// Windows-1252 letters, "H\xF6HE" with a lower-case o-umlaut in the second),
// and the year and height labels of the common frame.
TEST_F(TreeHeightChart, TextsStandAtTheirPlaces) {
    struct Block {
        int item, language;
        std::vector<PlacedText> texts;
        std::uint8_t colour;
        Box box;
    };
    const std::vector<PlacedText> yearLabels = {{37, 448, "41"}, {217, 448, "51"}, {397, 448, "61"}, {577, 448, "71"}};
    const std::vector<PlacedText> heightLabels = {
        {598, 116, "8m"}, {598, 196, "6m"}, {598, 276, "4m"}, {598, 356, "2m"}, {598, 436, "0m"}};
    const std::vector<Block> blocks = {
        {LOOF,
         2,
         {{422, 130, "treehights:"},
          {422, 140, "e = oaks outside lys-3"},
          {422, 150, "b = birches outside lys-3"},
          {422, 160, "z = alders outside lys-3"},
          {422, 175, ". = all three inside lys-3"}},
         YELLOW,
         {419, 120, 639, 199}},
        {NAALD,
         2,
         {{422, 220, "d = pines outside lys-4"}, {422, 230, ". = pines inside lys-4"}},
         YELLOW,
         {419, 212, 639, 255}},
        {LOOF,
         1,
         {{419, 332, "hoogte hutdak"}, {419, 414, "verdanpingspan"}, {419, 424, "en regenmeters"}},
         YELLOW,
         {417, 326, 639, 447}},
        {NAALD, 3, {{419, 414, "Vedunstingspfanne"}, {419, 424, "und Regenmesser"}}, YELLOW, {417, 326, 639, 447}},
        {LOOF, 3, {{35, 90, "H\xD6HE LAUBB\xC4UME (LYSIMETER-3)"}}, YELLOW, {30, 84, 300, 108}},
        {NAALD, 3, {{35, 90, "H\xF6HE SCHWARZE KIEFER (LYS-4)"}}, YELLOW, {30, 84, 300, 108}},
        {LOOF, 1, yearLabels, GREY, {0, 446, 595, 479}},
        {NAALD, 2, yearLabels, GREY, {0, 446, 595, 479}},
        {LOOF, 3, heightLabels, GREY, {596, 100, 639, 445}},
        {NAALD, 1, heightLabels, GREY, {596, 100, 639, 445}},
    };
    for (const Block& block : blocks) {
        SCOPED_TRACE("chart " + std::to_string(block.item) + ", language " + std::to_string(block.language) + ", " +
                     std::string(block.texts.front().text));
        EXPECT_TRUE(sameColourPixels(chart(block.item, block.language), referenceText(block.texts, block.colour),
                                     block.box, block.colour));
    }
}

TEST_F(TreeHeightChart, AnyKeyReturnsToTheMenuOnTheChartsItem) {
    const std::vector<std::pair<std::string, char>> anyKeys = {
        {keys::ENTER, '\r'}, {keys::LEFT, 'K'}, {keys::F1, ';'}, {"x", 'x'}, {keys::CLOSE, 'k'},
    };
    for (int item : {LOOF, NAALD})
        for (const auto& [key, read] : anyKeys) {
            SCOPED_TRACE("chart " + std::to_string(item) + ", key read as " + std::to_string(int{read}));
            const std::size_t chartIndex = toMenuItem(item).size();
            const RunResult result = run(toMenuItem(item) + steps({key}));
            ASSERT_EQ(result.frames.size(), chartIndex + 2);
            EXPECT_EQ(pixel(result.frames[chartIndex], 35, 300), GREY) << "the chart's axis was shown";
            EXPECT_EQ(UNTPROGDELEN::KR, read) << "the chart reads its key into the shared KR";
            const Frame& menu = result.frames[chartIndex + 1];
            EXPECT_NE(pixel(menu, 35, 300), GREY) << "the chart is gone";
            const int top = 104 + 16 * item, bottom = 123 + 16 * item;
            for (auto [x, y] : {std::pair{110, top + 8}, {517, top + 8}, {300, top}, {300, bottom}})
                EXPECT_EQ(pixel(menu, x, y), YELLOW) << "menu frame at (" << x << ", " << y << ")";
        }
}

TEST_F(TreeHeightChart, KeysTypedWhileItIsDrawnDoNotReturn) {
    const std::size_t chartIndex = toMenuItem(LOOF).size();
    Script script = toMenuItem(LOOF);
    script.push_back({"x", keys::ENTER});
    const RunResult result = run(script);
    ASSERT_EQ(result.frames.size(), chartIndex + 2);
    EXPECT_EQ(pixel(result.frames[chartIndex], 35, 300), GREY) << "the chart waited for a fresh key";
    EXPECT_EQ(UNTPROGDELEN::KR, 'x');
}

TEST_F(TreeHeightChart, BothChartsLeaveTheDataFileAsItWas) {
    FileState before{}, deciduous{}, pines{};
    Script script = toMenuItem(LOOF);
    script.back().beforeKeys = [&] { before = fileState(); };
    script.push_back({"x", "", [&] { deciduous = fileState(); }});
    script.push_back({keys::DOWN, ""});  // the menu, back on item 3
    script.push_back({keys::ENTER, ""});
    script.push_back({"x", "", [&] { pines = fileState(); }});
    for (int i = 4; i < 9; ++i) script.push_back({keys::DOWN, ""});
    script.push_back({keys::ENTER, ""});  // Stop
    const RunResult result = run(script);
    EXPECT_GE(before.descriptor, 0);
    EXPECT_EQ(deciduous, before);
    EXPECT_EQ(pines, before);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_FALSE(result.scriptEnded);
    EXPECT_FALSE(result.fileOpenAfter);
}

}  // namespace
