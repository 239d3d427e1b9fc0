// The chart cycle as a user meets it in the precipitation/drain chart (menu
// item 5) and the cumulative chart (item 8): moving the highlight along the
// bar, the stamp of the year-change option, switching files and lysimeters,
// leaving, and a data file that is too short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart_pictures.h"
#include "fixtures.h"
#include "scenario.h"

namespace {

using namespace testing_support;
using namespace chart_pictures;

constexpr int DRAINS = 5, CUMULATIVE = 8;

// Option k holds k * 100 mm of precipitation and k * 50 mm in every drain,
// each year: flat lines whose rows tell which file is drawn.
YearRecord flatByOption(int option, int) {
    YearRecord r;
    r.precipitation = 100 * option;
    r.drains = {50 * option, 50 * option, 50 * option, 50 * option};
    return r;
}

ScratchFolder flatFamily() { return scratchFamily(flatByOption); }

// The bar items whose yellow frame is drawn, found on the frames' left and
// right edges (blank characters there, so no glyph is in the way).
std::vector<int> framedItems(const Frame& frame, int left, int items) {
    std::vector<int> framed;
    for (int k = 1; k <= items; ++k)
        if (pixel(frame, 48 * (k - 1) + left, 454) == YELLOW && pixel(frame, 48 * k + left - 1, 454) == YELLOW)
            framed.push_back(k);
    return framed;
}

// The stamp `label` at (255, 390) in size 4, with the time axis drawn over
// it, compared with the frame's stamp area.
::testing::AssertionResult showsStamp(const Frame& frame, const std::string& label) {
    Reference expected(BLUE);
    expected.text(255, 390, 4, YELLOW, label).line(255, 410, 318, 410, YELLOW);
    return sameArea(frame, expected.pixels(), {255, 390, 318, 421});
}

// At x = 400 the flat family's option k puts its precipitation at row
// 410 - 35k and its thick drain line around row round(410 - 17.5k).
void expectDataOfOption(const Frame& frame, int option, int otherOption) {
    const auto rows = [](int k) {
        const int halfRows = 820 - 35 * k;  // twice the drain row
        int drainRow = halfRows / 2;
        if (halfRows % 2 != 0 && drainRow % 2 != 0) drainRow += 1;  // exact half to even
        return std::pair{410 - 35 * k, drainRow};
    };
    const auto [shown, shownDrain] = rows(option);
    const auto [other, otherDrain] = rows(otherOption);
    EXPECT_EQ(pixel(frame, 400, shown), YELLOW) << "precipitation of option " << option;
    EXPECT_EQ(pixel(frame, 400, shownDrain), YELLOW) << "drain of option " << option;
    EXPECT_EQ(pixel(frame, 400, other), BLUE) << "precipitation of option " << otherOption;
    EXPECT_EQ(pixel(frame, 400, otherDrain), BLUE) << "drain of option " << otherOption;
}

TEST(ChartCycle, HighlightMovesAndWrapsAroundTheBar) {
    struct BarCase {
        int menuItem, left, items;
        std::vector<int> expected;  // framed item after each key
    };
    const auto moves = steps({keys::LEFT, keys::LEFT, keys::LEFT, keys::RIGHT, keys::UP, keys::DOWN, "K", "M", "H", "P"});
    const BarCase cases[] = {
        {DRAINS, 32, 12, {2, 1, 12, 1, 12, 1, 12, 1, 12, 1}},
        {CUMULATIVE, 128, 8, {2, 1, 8, 1, 8, 1, 8, 1, 8, 1}},
    };
    const auto dir = flatFamily();
    for (const BarCase& c : cases) {
        SCOPED_TRACE("menu item " + std::to_string(c.menuItem));
        const Script start = toMenuItem(c.menuItem);
        const RunResult run = runProgram(dir.path(), start + moves);
        ASSERT_TRUE(run.scriptEnded);
        ASSERT_EQ(run.frames.size(), start.size() + moves.size() + 1);
        EXPECT_EQ(framedItems(run.frames[start.size()], c.left, c.items), std::vector<int>{3});
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(framedItems(run.frames[start.size() + 1 + i], c.left, c.items), std::vector<int>{c.expected[i]})
                << "after key " << i + 1;
    }
}

TEST(ChartCycle, LysimeterItemRedrawsWithHighlightAndStampKept) {
    // The window's close button confirms like any other non-arrow key.
    const Script start = toMenuItem(DRAINS);
    const Script keys = steps({keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT,
                               keys::RIGHT, keys::CLOSE});
    const RunResult run = runProgram(flatFamily().path(), start + keys);
    ASSERT_TRUE(run.scriptEnded);
    ASSERT_EQ(run.frames.size(), start.size() + keys.size() + 1);
    const Frame& first = run.frames[start.size()];
    const Frame& redrawn = run.last();
    EXPECT_TRUE(showsStamp(first, "1jan"));
    EXPECT_TRUE(showsStamp(redrawn, "1jan"));
    EXPECT_EQ(framedItems(redrawn, 32, 12), std::vector<int>{10});
    expectDataOfOption(redrawn, 3, 7);
}

TEST(ChartCycle, DateItemSwitchesTheFileWhichStaysOpenForTheNextVisit) {
    const Script start = toMenuItem(DRAINS);
    // To "1mei" and confirm; to STOP and confirm; the menu still highlights
    // item 5: confirm it again.
    const Script keys = steps({keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::ENTER, keys::RIGHT,
                               keys::ENTER, keys::ENTER});
    const RunResult run = runProgram(flatFamily().path(), start + keys);
    ASSERT_TRUE(run.scriptEnded);
    ASSERT_EQ(run.frames.size(), start.size() + keys.size() + 1);
    const std::size_t p = start.size();

    expectDataOfOption(run.frames[p], 3, 7);
    const Frame& switched = run.frames[p + 5];
    EXPECT_TRUE(showsStamp(switched, "1mei"));
    EXPECT_EQ(framedItems(switched, 32, 12), std::vector<int>{7});
    expectDataOfOption(switched, 7, 3);

    const Frame& again = run.frames[p + 8];
    EXPECT_TRUE(showsStamp(again, "1mei"));
    EXPECT_EQ(framedItems(again, 32, 12), std::vector<int>{3});
    expectDataOfOption(again, 7, 3);
    EXPECT_TRUE(run.fileOpenAfter);
}

TEST(ChartCycle, StampOfOptionFiveFollowsTheLanguage) {
    const std::pair<int, std::string> cases[] = {{1, "1mrt"}, {2, "1mar"}, {3, "1Mrz"}};
    const auto dir = flatFamily();
    for (const auto& [language, label] : cases) {
        const Script start = toMenuItem(DRAINS, language);
        const RunResult run = runProgram(dir.path(), start + steps({keys::RIGHT, keys::RIGHT, keys::ENTER}));
        ASSERT_TRUE(run.scriptEnded);
        EXPECT_TRUE(showsStamp(run.last(), label)) << "language " << language;
        expectDataOfOption(run.last(), 5, 3);
    }
}

TEST(ChartCycle, StopReturnsStraightToTheMenu) {
    const auto dir = flatFamily();
    for (int menuItem : {DRAINS, CUMULATIVE}) {
        SCOPED_TRACE("menu item " + std::to_string(menuItem));
        const Script start = toMenuItem(menuItem);
        const Script keys = steps({keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::RIGHT, keys::ENTER});
        const RunResult run = runProgram(dir.path(), start + keys);
        ASSERT_TRUE(run.scriptEnded);
        // The wait after the confirming key is the menu's: black screen, the
        // menu box, and its frame around the item just used.
        ASSERT_EQ(run.frames.size(), start.size() + keys.size() + 1);
        const Frame& next = run.last();
        EXPECT_EQ(pixel(next, 20, 300), BLACK);
        EXPECT_EQ(pixel(next, 95, 95), BLUE);
        EXPECT_EQ(pixel(next, 110, 104 + 16 * menuItem + 8), YELLOW);
    }
}

TEST(ChartCycle, SwitchToAFileOfFiftySevenRecordsEndsWithReadError) {
    const auto dir = flatFamily();
    std::string shortFile;
    for (int year = 1941; year <= 1997; ++year) {
        YearRecord r = flatByOption(7, year);
        r.year = year;
        shortFile += formatRecord(r, '7');
    }
    writeBytes(dir / "torvelin.vs7", shortFile);
    for (int menuItem : {DRAINS, CUMULATIVE}) {
        const RunResult run = runProgram(dir.path(), toMenuItem(menuItem) + steps({keys::RIGHT, keys::RIGHT, keys::RIGHT,
                                                                             keys::RIGHT, keys::ENTER}));
        EXPECT_FALSE(run.scriptEnded) << "menu item " << menuItem;
        EXPECT_EQ(run.exitCode, 100) << "menu item " << menuItem;
    }
}

}  // namespace
