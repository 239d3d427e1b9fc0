// The tree-height charts of lysimeters 3 and 4: each year's height of a tree
// series is a one-character mark on a year/height grid (18 pixels a year from
// the 1941 tick at x = 35, 4 pixels a decimetre up from y = 440), with
// reference lines at the heights of nearby instruments. Both charts are drawn
// once from fixed tables and return on any key; neither touches the data file.
#include "untjaar3.h"

#include <array>
#include <cstddef>
#include <cstdio>
#include <span>
#include <string_view>

#include "graph.h"
#include "texttables.h"
#include "untgraphics.h"
#include "untprogdelen.h"

namespace UNTJAAR3 {

namespace {

using bgi::LightGray;
using bgi::Yellow;
using UNTGRAPHICS::GRKLEUR;

// One row per year 1943..1964, one column per series 1..8; 0 means no height
// that year. Series 1 "b" birches, 2 "z" alders, 3 "e" oaks outside
// lysimeter 3; 4 "d" pines outside lysimeter 4; 5..7 the three kinds inside
// lysimeter 3; 8 the pines inside lysimeter 4.
constexpr std::array<std::array<std::int32_t, 8>, LASTYEAR - FIRSTYEAR + 1> BOOMHOOGTEN = {{
    {0, 0, 0, 7, 0, 0, 1, 2},          // 1943
    {0, 0, 2, 7, 0, 0, 1, 3},          // 1944
    {15, 17, 2, 12, 0, 0, 2, 4},       // 1945
    {0, 0, 3, 14, 0, 0, 2, 5},         // 1946
    {23, 26, 5, 16, 0, 0, 2, 8},       // 1947
    {27, 29, 8, 21, 18, 20, 5, 13},    // 1948
    {29, 32, 10, 26, 0, 0, 6, 17},     // 1949
    {32, 34, 14, 31, 23, 27, 9, 22},   // 1950
    {36, 39, 16, 35, 27, 30, 12, 27},  // 1951
    {40, 42, 19, 39, 29, 33, 14, 31},  // 1952
    {42, 45, 22, 44, 31, 35, 17, 35},  // 1953
    {44, 47, 25, 46, 32, 37, 18, 38},  // 1954
    {45, 49, 27, 48, 34, 39, 20, 40},  // 1955
    {47, 51, 29, 51, 35, 42, 22, 43},  // 1956
    {52, 55, 32, 53, 40, 48, 25, 45},  // 1957
    {60, 63, 35, 60, 48, 55, 28, 50},  // 1958
    {65, 68, 38, 65, 55, 60, 30, 55},  // 1959
    {68, 70, 40, 70, 60, 65, 33, 60},  // 1960
    {0, 0, 43, 75, 0, 0, 35, 65},      // 1961
    {0, 0, 45, 78, 0, 0, 38, 68},      // 1962
    {0, 0, 48, 80, 0, 0, 40, 70},      // 1963
    {0, 0, 50, 83, 0, 0, 43, 73},      // 1964
}};

using Texts = std::array<std::string_view, 12>;

// SBS[TAAL - 1][i - 1] is entry i in language TAAL (1 Dutch, 2 English,
// 3 German): the two titles, the legend caption and lines, and the labels
// of the reference lines.
constexpr std::array<Texts, 3> SBS = {{
    {"HOOTE LOOFHOUT (LYSIMETER-3)", "HOOTE NAALDHOUT (LYSIMETER-4)", "boomhoogten:", "e = eiken  buiten lys-3",
     "b = berken buiten lys-3", "z = elzen  buiten lys-3", ". = alledrie binnen lys-3", "d = dennen buiten lys-4",
     ". = dennen binnen lys-4", "hoogte hutdak", "verdanpingspan", "en regenmeters"},
    {"HIGHT DECIDUAL WOOD (LYS-3)", "HIGHT AUSTRIAN PINES (LYS-4)", "treehights:", "e = oaks outside lys-3",
     "b = birches outside lys-3", "z = alders outside lys-3", ". = all three inside lys-3",
     "d = pines outside lys-4", ". = pines inside lys-4", "roof Stevenson screen", "Class-A evap.pan",
     "and raingauges"},
    {"H\xD6HE LAUBB\xC4UME (LYSIMETER-3)", "H\xF6HE SCHWARZE KIEFER (LYS-4)", "Baumh\xF6hen:",
     "e = Eichen aussen Lys-3", "b = Birken aussen Lys-3", "z = Erlen aussen Lys-3",
     ". = Alledrei innerh. Lys-3", "d = Tannen aussen Lys-4", ". = Tannen inerhalb lys-4",
     "Dach Stevensonh\xFCtte", "Vedunstingspfanne", "und Regenmesser"},
}};

static_assert(texttables::fitIn(SBS, 30), "the charts' texts hold at most 30 characters");

std::string_view sbs(std::int16_t TAAL, int i) { return texttables::inLanguage(SBS, TAAL)[i - 1]; }

std::int16_t px(int value) { return static_cast<std::int16_t>(value); }

// A series drawn with its mark: a letter's cell stands 4 pixels above the
// grid height of its value, a "." cell 6 pixels above it.
struct Mark {
    int series;
    std::string_view text;
    int zeroRow;  // the text row of height 0
};
constexpr int LETTERROW = 436, DOTROW = 434;

// Year by year from 1943 to 1964, the marks of each series in the given
// order where the series has a height; a later mark covers an earlier one.
void drawMarks(std::span<const Mark> marks) {
    for (int year = FIRSTYEAR; year <= LASTYEAR; ++year)
        for (const Mark& mark : marks) {
            const std::int32_t h = BOOMHOOGTEN[year - FIRSTYEAR][mark.series - 1];
            if (h > 0) bgi::OutTextXY(px(18 * (year - 1941) + 41), px(mark.zeroRow - 4 * h), mark.text);
        }
}

struct LegendLine {
    int entry;  // SBS entry
    std::int16_t y;
};

void drawLegend(std::int16_t TAAL, std::span<const LegendLine> lines) {
    for (const LegendLine& line : lines) bgi::OutTextXY(422, line.y, sbs(TAAL, line.entry));
}

// Axes, dotted grid, ticks, year and height labels in LightGray, then the
// title in Yellow; leaves Yellow and solid thin lines.
void drawCommonFrame(std::string_view title) {
    char STAL[256];
    UNTGRAPHICS::GRSCHERM(LightGray, bgi::Blue);
    bgi::SetLineStyle(0, 0, 1);
    bgi::Line(35, 110, 35, 440);
    bgi::Line(35, 440, 594, 440);
    bgi::SetLineStyle(1, 0, 1);
    for (int x = 215; x <= 575; x += 180) bgi::Line(px(x), 110, px(x), 440);
    for (int y = 360; y >= 120; y -= 80) bgi::Line(35, px(y), 594, px(y));
    for (int k = 0; k <= 31; ++k) bgi::Line(px(35 + 18 * k), 440, px(35 + 18 * k), 444);
    for (int k = 0; k <= 3; ++k) {
        std::snprintf(STAL, sizeof STAL, "%2d", 41 + 10 * k);
        bgi::OutTextXY(px(37 + 180 * k), 448, STAL);
    }
    bgi::OutTextXY(598, 116, "8m");
    bgi::OutTextXY(598, 196, "6m");
    bgi::OutTextXY(598, 276, "4m");
    bgi::OutTextXY(598, 356, "2m");
    bgi::OutTextXY(598, 436, "0m");
    GRKLEUR(Yellow);
    bgi::OutTextXY(35, 90, title);
    bgi::SetLineStyle(0, 0, 1);
}

// The line at 0.4 m for the evaporation pan and the rain gauges.
void drawLowerReference(std::int16_t TAAL) {
    bgi::Line(42, 424, 415, 424);
    bgi::OutTextXY(419, 414, sbs(TAAL, 11));
    bgi::OutTextXY(419, 424, sbs(TAAL, 12));
}

// Dotted lines closing the reference lines at both ends, from `top` down to
// the axis.
void drawEndLines(std::int16_t top) {
    bgi::SetLineStyle(1, 0, 1);
    bgi::Line(42, top, 42, 440);
    bgi::Line(415, top, 415, 440);
}

}  // namespace

std::int32_t treeHeight(int year, int series) {
    return BOOMHOOGTEN[static_cast<std::size_t>(year - FIRSTYEAR)][static_cast<std::size_t>(series - 1)];
}

void LOOFBOMEN(std::int16_t TAAL) {
    static constexpr std::array<Mark, 6> marks = {{
        {3, "e", LETTERROW},
        {1, "b", LETTERROW},
        {2, "z", LETTERROW},
        {7, ".", DOTROW},
        {5, ".", DOTROW},
        {6, ".", DOTROW},
    }};
    static constexpr std::array<LegendLine, 5> legend = {{{3, 130}, {4, 140}, {5, 150}, {6, 160}, {7, 175}}};

    drawCommonFrame(sbs(TAAL, 1));
    // The roof of the instrument hut, at 2.6 m.
    bgi::Line(42, 336, 415, 336);
    bgi::OutTextXY(419, 332, sbs(TAAL, 10));
    drawLowerReference(TAAL);
    drawEndLines(320);
    drawMarks(marks);
    drawLegend(TAAL, legend);
    UNTPROGDELEN::LEESKEY(UNTPROGDELEN::KR);
}

void NAALDBOMEN(std::int16_t TAAL) {
    static constexpr std::array<Mark, 2> marks = {{{4, "d", LETTERROW}, {8, ".", DOTROW}}};
    static constexpr std::array<LegendLine, 2> legend = {{{8, 220}, {9, 230}}};

    drawCommonFrame(sbs(TAAL, 2));
    drawLowerReference(TAAL);
    drawEndLines(380);
    drawMarks(marks);
    drawLegend(TAAL, legend);
    UNTPROGDELEN::LEESKEY(UNTPROGDELEN::KR);
}

}  // namespace UNTJAAR3
