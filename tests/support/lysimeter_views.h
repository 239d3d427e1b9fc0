// Helpers shared by the tests of the percentage and evaporation charts: the
// keys that select a lysimeter view, texts compared with a reference
// rendering, the rows a line lights in one column, and the tree letters.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_pictures.h"
#include "scenario.h"

namespace lysimeter_views {

using chart_pictures::Box;
using testing_support::Frame;
using testing_support::Script;

// From a chart's entry (item 3 highlighted): the highlight moved to "Ls-n"
// (item 8 + n) and confirmed; nothing for view 1, which is the entry view.
inline Script viewKeys(int lysimeter) {
    Script script;
    if (lysimeter == 1) return script;
    for (int item = 3; item < 8 + lysimeter; ++item) script.push_back({testing_support::keys::RIGHT, ""});
    script.push_back({testing_support::keys::ENTER, ""});
    return script;
}

// The picture after the chart of menu item `menuItem` was drawn for `lysimeter`.
inline Frame chartView(const std::filesystem::path& dir, int menuItem, int language, int lysimeter) {
    using testing_support::operator+;
    const auto run = testing_support::runProgram(dir, testing_support::toMenuItem(menuItem, language) + viewKeys(lysimeter));
    EXPECT_TRUE(run.scriptEnded) << "the run ended with code " << run.exitCode;
    if (run.frames.empty()) return Frame{};
    return run.last();
}

struct Text {
    int x, y;
    std::string text;
    std::uint8_t ink;
};

inline Box cellsOf(const Text& t) {
    return {t.x, t.y, t.x + 8 * static_cast<int>(t.text.size()) - 1, t.y + 15};
}

// Each text's cells in `frame` equal a rendering of all `texts` in size 2 on
// `paper`: glyph pixels in their ink, every other pixel paper.
inline void expectTexts(const Frame& frame, std::uint8_t paper, const std::vector<Text>& texts) {
    chart_pictures::Reference reference(paper);
    for (const Text& t : texts) reference.text(t.x, t.y, 2, t.ink, t.text);
    for (const Text& t : texts)
        EXPECT_TRUE(chart_pictures::sameArea(frame, reference.pixels(), cellsOf(t)))
            << '"' << t.text << "\" at (" << t.x << ", " << t.y << ")";
}

// The Yellow rows of column x within 3 rows of y.
inline std::vector<int> yellowNear(const Frame& frame, int x, int y) {
    return chart_pictures::rowsOf(frame, x, y - 3, y + 3, chart_pictures::YELLOW);
}

inline std::vector<int> thinAt(int y) { return {y}; }
inline std::vector<int> thickAt(int y) { return {y - 1, y, y + 1}; }

// The x of year j on the time axis.
constexpr int yearX(int year) { return 40 + 10 * (year - 1941); }

// The cell of a tree letter of `year` whose top is at `row`.
inline Box letterCell(int year, int row) { return {yearX(year) - 3, row, yearX(year) + 4, row + 15}; }

// A series of tree letters: the row of their tops and the letter.
struct TreeMark {
    int row;
    std::string letter;
};

// The letters of `marks` in Yellow 3 pixels left of every year 1943..1971,
// each alone in its cell on Blue like the texts `others`; no letter in
// 1941, 1942 (before the marked years), 1972 or 1980 (after them), although
// the data hold heights for every year.
inline void expectTreeMarks(const Frame& frame, const std::vector<TreeMark>& marks, std::vector<Text> others) {
    for (int year = 1943; year <= 1971; ++year)
        for (const TreeMark& m : marks) others.push_back({yearX(year) - 3, m.row, m.letter, chart_pictures::YELLOW});
    expectTexts(frame, chart_pictures::BLUE, others);
    for (const int year : {1941, 1942, 1972, 1980})
        for (const TreeMark& m : marks)
            EXPECT_EQ(chart_pictures::countOf(frame, letterCell(year, m.row), chart_pictures::YELLOW), 0)
                << "a letter in " << year;
}

}  // namespace lysimeter_views
