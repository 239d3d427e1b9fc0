// What the program tells a screen reader beyond its pixels: the highlight of
// every choice as it moves, in the language chosen, and the numbers of the
// chart on screen, read from the tables the chart was drawn from.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "chart_numbers.h"
#include "fixtures.h"
#include "scenario.h"

namespace {

using namespace testing_support;
using Told = platform::HeadlessBackend::ToldHighlight;

ScratchFolder anyFamily() { return scratchFamily([](int, int) { return YearRecord{}; }); }

TEST(Highlight, TheLanguageBarAndTheMenuTellEachItemInTheLanguageChosen) {
    const Script script = steps({keys::RIGHT, keys::ENTER, keys::DOWN, keys::UP, keys::UP, keys::DOWN});
    const RunResult run = runProgram(anyFamily().path(), script);
    const std::vector<Told> expected = {
        {"Nederlands", 1, 3, 1},
        {"English", 2, 3, 2},
        {"Screenlisting of the observations", 1, 9, 2},
        {"Observational programs, Wendelrum 1941-1998", 2, 9, 2},
        {"Screenlisting of the observations", 1, 9, 2},
        {"Quit", 9, 9, 2},
        {"Screenlisting of the observations", 1, 9, 2},
    };
    EXPECT_EQ(run.highlights, expected);
}

TEST(Highlight, TheCommandBarsTellTheirItemsWithoutTheBlanks) {
    struct Case {
        const char* name;
        Script script;
        std::vector<Told> bar;  // the bar's highlights, after those of the way there
    };
    const Case cases[] = {
        {"the listing's bar, Dutch, wrapping to +17jr",
         toMenuItem(1) + steps({keys::LEFT, keys::LEFT, keys::LEFT}),
         {{"1jan", 3, 10, 1}, {"1dec", 2, 10, 1}, {"1nov", 1, 10, 1}, {"+17jr", 10, 10, 1}}},
        {"the drains chart's bar, English",
         toMenuItem(5, 2) + steps({keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT}),
         {{"1jan", 3, 12, 2}, {"1feb", 4, 12, 2}, {"1mar", 5, 12, 2}, {"1apr", 6, 12, 2}, {"1may", 7, 12, 2},
          {"QUIT", 8, 12, 2}, {"Ls-1", 9, 12, 2}}},
        {"the cumulative chart's short bar, German, wrapping to STOP",
         toMenuItem(8, 3) + steps({keys::RIGHT, keys::LEFT, keys::LEFT, keys::LEFT, keys::LEFT}),
         {{"1Jan", 3, 8, 3}, {"1Feb", 4, 8, 3}, {"1Jan", 3, 8, 3}, {"1Dez", 2, 8, 3}, {"1Nov", 1, 8, 3},
          {"STOP", 8, 8, 3}}},
    };
    for (const Case& c : cases) {
        const RunResult run = runProgram(anyFamily().path(), c.script);
        ASSERT_GE(run.highlights.size(), c.bar.size()) << c.name;
        const std::vector<Told> bar(run.highlights.end() - static_cast<long>(c.bar.size()), run.highlights.end());
        EXPECT_EQ(bar, c.bar) << c.name;
    }
}

// Option 3, the start-up file: year y (k = y - 1941) holds 600 + 3k mm of
// precipitation, drains of 100 + k, 200, 0 and 50 mm, and the heights
// birch 1.2 m, oak 0, alder 0.7 m and pine 3.0 m. The other options are
// empty, so a table of theirs would show.
YearRecord numbered(int option, int year) {
    YearRecord r;
    r.year = year;
    if (option != 3) return r;
    const int k = year - 1941;
    r.precipitation = 600 + 3 * k;
    r.drains = {100 + k, 200, 0, 50};
    r.heightsDm = {12, 0, 7, 30};
    return r;
}

// The table of the chart that the script leads to, as the page would read
// it at the chart's first wait; empty lines split off.
std::vector<std::string> tableAtChart(const Script& way) {
    std::string table = "not read";
    const ScratchFolder family = scratchFamily(numbered);
    runProgram(family.path(), way + Script{{"", "", [&] { table = chartnumbers::shownTable(); }}});
    std::vector<std::string> lines;
    std::istringstream in(table);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string oneDecimal(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// The line of `year` in `lines`, found by its first cell.
std::string lineOf(const std::vector<std::string>& lines, int year) {
    for (const std::string& line : lines)
        if (line.rfind(std::to_string(year) + "\t", 0) == 0) return line;
    return "no line for " + std::to_string(year);
}

TEST(ChartNumbers, TheYearlyChartsGiveTheOpenFilesYearsWithTheValuesTheyDraw) {
    const std::vector<std::string> drains = tableAtChart(toMenuItem(5));
    ASSERT_EQ(drains.size(), 1u + 58u);
    EXPECT_EQ(drains[0], "year\tprecipitation\tdrain1\tdrain2\tdrain3\tdrain4");
    EXPECT_EQ(drains[1], "1941\t600\t100\t200\t0\t50");
    EXPECT_EQ(drains[58], "1998\t771\t157\t200\t0\t50");

    // 1950: k = 9, 627 mm and a first drain of 109 mm. Tree heights are
    // marked 1943..1971 only, and a height of 0 not at all.
    const std::vector<std::string> shares = tableAtChart(toMenuItem(6));
    EXPECT_EQ(shares[0], "year\tpercent1\tpercent2\tpercent3\tpercent4\tbirch\talder\toak\tpine");
    EXPECT_EQ(lineOf(shares, 1950), "1950\t" + oneDecimal(100.0 * 109 / 627) + "\t" + oneDecimal(100.0 * 200 / 627) +
                                        "\t0.0\t" + oneDecimal(100.0 * 50 / 627) + "\t1.2\t0.7\t\t3.0");
    EXPECT_EQ(lineOf(shares, 1942), "1942\t" + oneDecimal(100.0 * 101 / 603) + "\t" + oneDecimal(100.0 * 200 / 603) +
                                        "\t0.0\t" + oneDecimal(100.0 * 50 / 603) + "\t\t\t\t");

    const std::vector<std::string> evaporation = tableAtChart(toMenuItem(7));
    EXPECT_EQ(evaporation[0],
              "year\tprecipitation\tevaporation1\tevaporation2\tevaporation3\tevaporation4\tbirch\talder\toak\tpine");
    EXPECT_EQ(lineOf(evaporation, 1950), "1950\t627\t518\t427\t627\t577\t1.2\t0.7\t\t3.0");
    EXPECT_EQ(lineOf(evaporation, 1972), "1972\t693\t562\t493\t693\t643\t\t\t\t");

    // The running totals from 1941 on, summed here year by year.
    const std::vector<std::string> totals = tableAtChart(toMenuItem(8));
    EXPECT_EQ(totals[0],
              "year\ttotal-precipitation\ttotal-evaporation1\ttotal-evaporation2\ttotal-evaporation3\ttotal-evaporation4");
    long precipitation = 0, drain1 = 0;
    for (int k = 0; k <= 1960 - 1941; ++k) {
        precipitation += 600 + 3 * k;
        drain1 += 100 + k;
    }
    const long years = 1960 - 1941 + 1;
    EXPECT_EQ(lineOf(totals, 1960), "1960\t" + std::to_string(precipitation) + "\t" +
                                        std::to_string(precipitation - drain1) + "\t" +
                                        std::to_string(precipitation - 200 * years) + "\t" +
                                        std::to_string(precipitation) + "\t" + std::to_string(precipitation - 50 * years));
}

TEST(ChartNumbers, TheTreeChartsGiveTheHeightsAndTheProgrammeItsPeriods) {
    const std::vector<std::string> deciduous = tableAtChart(toMenuItem(3));
    ASSERT_EQ(deciduous.size(), 1u + 22u);
    EXPECT_EQ(deciduous[0], "year\tbirch-out\talder-out\toak-out\tbirch-in\talder-in\toak-in");
    EXPECT_EQ(lineOf(deciduous, 1950), "1950\t3.2\t3.4\t1.4\t2.3\t2.7\t0.9");
    EXPECT_EQ(lineOf(deciduous, 1943), "1943\t\t\t\t\t\t0.1");

    const std::vector<std::string> pines = tableAtChart(toMenuItem(4));
    EXPECT_EQ(pines[0], "year\tpine-out\tpine-in");
    EXPECT_EQ(lineOf(pines, 1950), "1950\t3.1\t2.2");

    const std::vector<std::string> programme = tableAtChart(toMenuItem(2, 2));
    ASSERT_EQ(programme.size(), 1u + 12u);
    EXPECT_EQ(programme[0], "series\tfrom\tto\tstate");
    EXPECT_EQ(programme[1], "precipitation and four drains\t1941\t1998\tinputted and processed");
    EXPECT_EQ(programme[2], "METEO-registrations\t1941\t1971\tinputted and processed");
    EXPECT_EQ(programme[8], "3xday observations HUT-1\t1941\t1971\tinputted and processed");
    EXPECT_EQ(programme[9], "class-A pan near lys-1\t1941\t1966\tnot inputted");
    EXPECT_EQ(programme[12], "class-A pan near lys-4\t1941\t1961\tnot inputted");
}

TEST(ChartNumbers, TheListingAndTheMenuHaveNoTable) {
    EXPECT_EQ(tableAtChart(toMenuItem(1)), std::vector<std::string>{});
    // Into the drains chart and out again by its STOP item (item 8 from 3).
    const Script outAgain = toMenuItem(5) + steps({keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT,
                                                   keys::ENTER});
    EXPECT_EQ(tableAtChart(outAgain), std::vector<std::string>{});
}

}  // namespace
